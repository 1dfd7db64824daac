// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What bring-up sets before the first sweep: the measurement variables'
// start values and the reading, level and sweep-stream buffers.

#include <cstddef>

#include "state/instrument.h"

namespace orv {

// The largest sweep stream: the stepped 1000 MHz plan in 1 s, 5001 points of
// a 51-byte PLL write, two 3-byte idle groups and a 47-byte read, plus 103
// bytes of framing, is 520,207 bytes; ramp and quasi-peak streams are far
// smaller. Rounded up for headroom.
inline constexpr std::size_t kSweepStreamBytes = std::size_t{1} << 20;

void AppliqueValeursDepart(Instrument& in);

// Zero-filled trace buffers of kTraceCapacity, the sweep stream, and a
// cleared oscillator tuning table.
void AlloueBuffers(Instrument& in);

}  // namespace orv
