// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview's result: the sub-spans' points joined into one trace over the
// scanned range, with the corrections and the limit evaluated per point.

#include <span>
#include <string>
#include <vector>

#include "emc/correction_table.h"
#include "emc/limit_line.h"

namespace orv::emc {

struct StitchedTrace {
  std::vector<double> freqMHz;
  std::vector<double> raw;    // dBµV at the module's input
  std::vector<double> level;  // corrected; NaN where a table has no value
  std::vector<double> limit;  // the limit's level; NaN outside its range

  std::size_t size() const { return freqMHz.size(); }
  void clear();
  // Adds one sub-span's points (first at `startMHz`, `stepMHz` apart),
  // keeping only those inside [fromMHz, toMHz] and beyond the points
  // already held, so overlapping sub-spans add each frequency once.
  void Append(std::span<const double> rawLevels, double startMHz, double stepMHz, double fromMHz,
              double toMHz);
  // Fills `level` and `limit` from `raw`.
  void Evaluate(const CorrectionSet& corrections, const LimitLine& limit);
};

// Frequency ranges of the trace where the corrections give no value: "a–b".
std::vector<std::string> UncorrectedRanges(const StitchedTrace& trace);

// Where a sweep stands against the limit: the smallest margin (limit minus
// level) and its frequency, and the points above the limit.
struct TraceJudgement {
  bool judged = false;  // some point had both a level and a limit
  double worstMarginDb = 0.0;
  double worstFreqMHz = 0.0;
  std::vector<int> above;
};
TraceJudgement JudgeTrace(const StitchedTrace& trace);

}  // namespace orv::emc
