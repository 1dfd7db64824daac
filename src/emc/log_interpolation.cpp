// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/log_interpolation.h"

#include <algorithm>
#include <cmath>

namespace orv::emc {

std::optional<double> InterpolateLogF(std::span<const LevelPoint> points, double freqMHz) {
  // The negated comparison also turns away NaN, which a plain "less than" would let through.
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
  // There is a point before `at`: the frequency is not below the first point and equals no point.
  // It lies strictly between the two, so the division below is never by zero.
  const LevelPoint& lo = *(at - 1);
  // Between 10 and 1000 MHz, a frequency of 100 MHz has a share of 0.5.
  const double share = std::log10(freqMHz / lo.freqMHz) / std::log10(hi.freqMHz / lo.freqMHz);
  return lo.db + (hi.db - lo.db) * share;
}

// Only the logarithms are stored; the points are viewed, so they must outlive this object.
RisingLogF::RisingLogF(std::span<const LevelPoint> points) : points_(points) {
  logs_.reserve(points.size());
  for (const LevelPoint& p : points) logs_.push_back(std::log10(p.freqMHz));
}

std::optional<double> RisingLogF::At(double freqMHz, double logF) {
  const std::size_t n = points_.size();
  if (n == 0 || !(freqMHz >= points_.front().freqMHz) || freqMHz > points_.back().freqMHz) {
    return std::nullopt;
  }
  while (at_ + 1 < n && points_[at_ + 1].freqMHz <= freqMHz) ++at_;
  const LevelPoint& lo = points_[at_];
  if (lo.freqMHz == freqMHz) {
    // At a step both points share the frequency: the lower value.
    const bool step = at_ > 0 && points_[at_ - 1].freqMHz == freqMHz;
    return step ? std::min(lo.db, points_[at_ - 1].db) : lo.db;
  }
  // A next point exists, because a frequency above the last one was refused at the top.
  const LevelPoint& hi = points_[at_ + 1];
  const double share = (logF - logs_[at_]) / (logs_[at_ + 1] - logs_[at_]);
  return lo.db + (hi.db - lo.db) * share;
}

}  // namespace orv::emc
