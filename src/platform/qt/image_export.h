// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the picture of the instrument: the main graph as the run-time holds
// it, with the settings line, the readouts, the peak table and the waterfall
// of `content`. No Qt in this header: the application and the command-line
// tool call it as it is.

#include <string>

#include "screen/image_content.h"

namespace uir {
class Runtime;
}

namespace qtview {

// SVG when `path` ends in ".svg" (any case), PNG otherwise; written beside
// the target and renamed into place. Without a running Qt application one
// is made for the call on the offscreen platform. False with the reason.
bool writeImage(const uir::Runtime& ui, const screen::ImageContent& content,
                const std::string& path, std::string& error);

}  // namespace qtview
