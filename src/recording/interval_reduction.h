// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row per interval, as rtl_power integrates: the maximum, the mean power
// or the last sweep of the sweeps begun in it. A change of plan or settings
// ends the interval early, so a row never mixes two plans.

#include <cstdint>
#include <optional>
#include <vector>

#include "recording/sweep_record.h"

namespace orv::recording {

class IntervalReduction {
 public:
  IntervalReduction(Keep keep, double intervalS);

  // Takes the next sweep; returns the row of the interval it ended, if any
  // (with Keep::Every, the sweep itself).
  std::optional<SweepRecord> Add(SweepRecord sweep);
  // The row of the interval in hand, if any.
  std::optional<SweepRecord> Flush();

 private:
  void Start(SweepRecord sweep);

  Keep keep_;
  std::int64_t intervalNs_;
  std::optional<SweepRecord> row_;
  std::vector<double> powerSum_;  // Mean: sum of 10^(level/10) per point
};

}  // namespace orv::recording
