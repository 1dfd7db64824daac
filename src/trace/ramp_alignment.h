// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ramp sweep's readings lag the oscillator by a few points that depend on
// span and sweep time; shifting the levels back lines them up with the
// frequency axis.

#include <array>
#include <span>

namespace orv::trace {

inline constexpr unsigned kLastRampSweep = 2;

// Points a ramp trace of this span and sweep index lags by (index 0..4 of
// the calibration's table: 1000 MHz uses entries 0..2, 500 MHz entries 3..4);
// 0 for the sweep times of stepped sweeps.
int rampShift(const std::array<int, 6>& DecalRapid, unsigned Span, unsigned Sweep);

// niv[i] takes niv[i + d]; a position whose source lies outside the span
// becomes 0.0, except that for d < 0 the front takes the first shifted level.
void alignRamp(std::span<double> niv, int d);

}  // namespace orv::trace
