// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command queue through which every write-only chip frame goes out.
// Guarded by the link lock together with RunI2C: while the acquisition has
// its own stream on the bridge (RunI2C 1) frames wait in the queue, behind
// earlier ones, and the acquisition sends them all in one write before its
// next stream. With RunI2C 0 the queue goes out at once.
//
// The queue starts at 5000 bytes and grows when a frame would not fit, so a
// callback never waits for a sweep and no frame is lost or overflows it.

#include <cstdint>

#include "state/context.h"

namespace orv {

// Queues one I2C write transaction of `count` bytes (the device's write
// address first) and, when RunI2C is 0, writes the whole queue.
void EnvoiTrame(Context& ctx, const std::uint8_t* bytes, int count);

}  // namespace orv
