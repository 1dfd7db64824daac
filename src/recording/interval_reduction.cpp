// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/interval_reduction.h"

#include <algorithm>
#include <cmath>

namespace orv::recording {

// Folds incoming sweeps into one row held in row_. Add closes that row when a sweep falls past the
// interval or has another plan, and starts the next row with that sweep; the last row comes out
// only through Flush. For Mean, powerSum_ runs beside the row and replaces its levels at the
// flush.
IntervalReduction::IntervalReduction(Keep keep, double intervalS)
    : keep_(keep), intervalNs_(static_cast<std::int64_t>(std::llround(intervalS * 1e9))) {}

void IntervalReduction::Start(SweepRecord sweep) {
  if (keep_ == Keep::Mean) {
    powerSum_.assign(sweep.levels.size(), 0.0);
    for (std::size_t i = 0; i < sweep.levels.size(); ++i)
      powerSum_[i] = std::pow(10.0, sweep.levels[i] / 10.0);
  }
  row_ = std::move(sweep);
}

std::optional<SweepRecord> IntervalReduction::Add(SweepRecord sweep) {
  if (keep_ == Keep::Every || intervalNs_ <= 0) return sweep;
  std::optional<SweepRecord> done;
  // The interval counts from the row's own first sweep, not from a fixed grid: with 1 s and a row
  // begun at 0.3 s, a sweep at 1.3 s opens the next row.
  if (row_ && (sweep.startNs >= row_->startNs + intervalNs_ || !sweep.SamePlanAs(*row_))) {
    done = Flush();
  }
  if (!row_) {
    Start(std::move(sweep));
    return done;
  }
  SweepRecord& row = *row_;
  row.endNs = sweep.endNs;
  row.merged += sweep.merged;
  switch (keep_) {
    case Keep::Maximum:
      for (std::size_t i = 0; i < row.levels.size(); ++i)
        row.levels[i] = std::max(row.levels[i], sweep.levels[i]);
      break;
    case Keep::Mean:
      for (std::size_t i = 0; i < row.levels.size(); ++i)
        powerSum_[i] += std::pow(10.0, sweep.levels[i] / 10.0);
      break;
    case Keep::Last:
      row.levels = std::move(sweep.levels);
      break;
    case Keep::Every:
      break;
  }
  return done;
}

std::optional<SweepRecord> IntervalReduction::Flush() {
  if (!row_) return std::nullopt;
  SweepRecord row = std::move(*row_);
  row_.reset();
  if (keep_ == Keep::Mean) {
    // Averages power, not decibels: levels of 0 and 10 sum to 1 + 10, and the mean of 5.5 gives
    // about 7.4, not 5.
    for (std::size_t i = 0; i < row.levels.size(); ++i)
      row.levels[i] = static_cast<float>(10.0 * std::log10(powerSum_[i] / row.merged));
  }
  return row;
}

}  // namespace orv::recording
