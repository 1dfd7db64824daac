// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_image.h"

namespace orv::cli {

// Refuses each picture request with a fixed reason and writes no file.
bool WriteSweepImage(Context&, const std::string&, std::string& error) {
  error = "this build has no Qt to draw pictures with";
  return false;
}

}  // namespace orv::cli
