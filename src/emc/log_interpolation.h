// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levels between tabulated frequencies: linear in dB against log10 of the
// frequency. Two points at one frequency make a step, where the lower value
// applies. Outside the points there is no value: nothing is extrapolated.

#include <optional>
#include <span>
#include <vector>

namespace orv::emc {

struct LevelPoint {
  double freqMHz = 0.0;  // above 0, non-decreasing along a table
  double db = 0.0;
};

std::optional<double> InterpolateLogF(std::span<const LevelPoint> points, double freqMHz);

// The same values for frequencies asked in rising order, without a search
// or a logarithm of the table's own per question: for a trace's points.
class RisingLogF {
 public:
  explicit RisingLogF(std::span<const LevelPoint> points);
  // `logF` is log10(freqMHz); frequencies never fall from call to call.
  std::optional<double> At(double freqMHz, double logF);

 private:
  std::span<const LevelPoint> points_;
  std::vector<double> logs_;
  std::size_t at_ = 0;  // the last point at or below the frequency asked last
};

}  // namespace orv::emc
