// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bridge whose calls fail as an unplugged one's do must not leave the
// acquisition redrawing its last readings at full speed with no word to the
// operator. The side that meets the failure reports it; the UI thread then
// stops the acquisition, closes the channel, shows the connection message
// and leaves the module down (ComI2C 0), so that the next commit connects
// and brings it up again through the usual sequence.

#include "platform/bridge/driver.h"
#include "state/context.h"

namespace orv {

// Any thread, after a bridge call on the open channel: a status other than
// FT_OK reports the loss once (to the UI thread). Returns whether the link
// is lost.
bool NoteBridgeStatus(Context& ctx, bridge::Status status);

// UI thread: takes the module down as described above.
void OnLinkLost(Context& ctx);

}  // namespace orv
