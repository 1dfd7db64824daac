// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gathers what a picture of the instrument shows: the settings line, the
// readouts of the maximum and the cursors, the peak table and the waterfall
// as they stand. UI thread, or any thread once the acquisition has stopped.

#include <ctime>
#include <string>

#include "screen/image_content.h"
#include "state/context.h"

namespace orv {

// Start, centre, stop, span, RBW, VBW, sweep time, reference level,
// detector, averaging, then the date and time `when` (local time).
std::string SettingsLine(const Instrument& in, const std::tm& when);

screen::ImageContent ImageContentOf(Context& ctx, std::time_t now);

}  // namespace orv
