// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levels between tabulated frequencies: linear in dB against log10 of the
// frequency. Two points at one frequency make a step, where the lower value
// applies. Outside the points there is no value: nothing is extrapolated.

#include <optional>
#include <span>

namespace orv::emc {

struct LevelPoint {
  double freqMHz = 0.0;  // above 0, non-decreasing along a table
  double db = 0.0;
};

std::optional<double> InterpolateLogF(std::span<const LevelPoint> points, double freqMHz);

}  // namespace orv::emc
