// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bring-up of the program side: chip addresses, trace colours, level
// calibration from the EEPROM, start values and buffers.

#include "state/context.h"

namespace orv {

// Reads EEPROM page 0, and page 32 for modules of identity 3 or more.
// Returns false, with nothing set past the colours, when the calibration
// page cannot give finite levels for every filter.
bool InitVar(Context& ctx);

}  // namespace orv
