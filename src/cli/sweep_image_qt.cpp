// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>

#include "app/image_content.h"
#include "cli/sweep_image.h"
#include "platform/qt/image_export.h"

namespace orv::cli {

// Builds the picture's content from the context and the current time; writeImage supplies both
// result and reason.
bool WriteSweepImage(Context& ctx, const std::string& path, std::string& error) {
  return qtview::writeImage(ctx.ui, ImageContentOf(ctx, std::time(nullptr)), path, error);
}

}  // namespace orv::cli
