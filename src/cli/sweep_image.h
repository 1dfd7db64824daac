// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the graph as the last sweep left it, for --png.

#include <string>

#include "state/context.h"

namespace orv::cli {

// False with the reason; also when the tool was built without Qt.
bool WriteSweepImage(Context& ctx, const std::string& path, std::string& error);

}  // namespace orv::cli
