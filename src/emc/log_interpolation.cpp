// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/log_interpolation.h"

#include <algorithm>
#include <cmath>

namespace orv::emc {

std::optional<double> InterpolateLogF(std::span<const LevelPoint> points, double freqMHz) {
  if (points.empty() || !(freqMHz >= points.front().freqMHz) ||
      freqMHz > points.back().freqMHz) {
    return std::nullopt;
  }
  const auto byFreq = [](const LevelPoint& p, double f) { return p.freqMHz < f; };
  const auto at = std::lower_bound(points.begin(), points.end(), freqMHz, byFreq);
  if (at->freqMHz == freqMHz) {
    double lowest = at->db;
    for (auto it = at; it != points.end() && it->freqMHz == freqMHz; ++it) {
      lowest = std::min(lowest, it->db);
    }
    return lowest;
  }
  const LevelPoint& hi = *at;
  const LevelPoint& lo = *(at - 1);
  const double share = std::log10(freqMHz / lo.freqMHz) / std::log10(hi.freqMHz / lo.freqMHz);
  return lo.db + (hi.db - lo.db) * share;
}

}  // namespace orv::emc
