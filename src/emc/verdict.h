// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The final table: each suspect's re-measured levels against the limit.

#include <optional>
#include <vector>

#include "emc/correction_table.h"
#include "emc/limit_line.h"

namespace orv::emc {

// What the final measurement read at one suspect, at the module's input.
struct FinalReading {
  double freqMHz = 0.0;  // where the search found the highest reading
  double peakRaw = 0.0;  // dBµV
  double quasiPeakRaw = 0.0;
};

struct VerdictRow {
  double freqMHz = 0.0;
  double peak = 0.0;       // corrected, in the limit's unit
  double quasiPeak = 0.0;  // corrected
  double limit = 0.0;
  double marginDb = 0.0;   // limit minus the level the limit's detector judges
  bool pass = true;
  double correctionDb = 0.0;
};

enum class Overall { Pass, Fail, Incomplete };

struct Verdict {
  std::vector<VerdictRow> rows;
  Overall overall = Overall::Pass;
};

// A quasi-peak limit judges the quasi-peak reading; a peak limit the peak
// reading; an average limit, for want of an average detector, the peak
// reading, which is never below the average. Readings where a correction or
// the limit has no value are left out and make the verdict incomplete, as
// does `complete` false (a stopped scan).
Verdict JudgeFinals(const std::vector<FinalReading>& readings, const CorrectionSet& corrections,
                    const LimitLine& limit, bool complete);

// "PASS", "FAIL", "INCOMPLETE".
const char* OverallName(Overall overall);

}  // namespace orv::emc
