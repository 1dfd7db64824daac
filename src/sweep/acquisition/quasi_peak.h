// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quasi-peak measurement: one point per timer tick. Each call reads the
// level built up at the current point, moves PLL1 to the next one and
// discharges the detector so that it charges again there until the next tick.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/context.h"

namespace orv {

// Idle groups the discharge pulse lasts (about 1 ms at the normal clock).
inline constexpr int kDischargeGroups = 400;

// Builds the stream for point `index` of a plan of `points` points from
// `divider`: its reading, the next point's PLL1 write (not in zero span) and
// the discharge pulse. Returns its length.
std::size_t BuildQuasiPeakStream(std::vector<std::uint8_t>& buffer, const Instrument& in, int index,
                                 unsigned points, int divider);

// Reads point indexQPeak into valADC. Returns the transfer's seconds, or -1.0
// when no reading was taken (temperature step at point 0, or the mode ended).
double MesureADCQPeak(Context& ctx);

}  // namespace orv
