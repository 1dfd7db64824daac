// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding and setting up the bridge channel, the module check that follows,
// and closing the channel at exit.

#include "state/context.h"

namespace orv {

// Finds the channel whose description contains "Dual RS232 A", opens it,
// puts it into MPSSE mode with the bus idle and a 375 kHz clock, then checks
// the EEPROM signature (read twice before giving up) and the identity.
// Returns true when the module may be brought up. Failures show the row 1
// (no channel) or row 2 (no valid signature) error message; an identity
// other than 1 to 3 shows row 2 and counts as variant 2. A channel left open
// by an earlier failed attempt is closed first, so every attempt starts from
// the listing.
bool ConnecteModule(Context& ctx);

// Closes the channel; the status is not examined.
void Close_Controller(Context& ctx);

}  // namespace orv
