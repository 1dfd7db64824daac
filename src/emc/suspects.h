// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emissions worth a final measurement: local maxima of the corrected
// preview above the margin line (limit minus margin), closest to the limit
// first, at most `maxCount`, each at least `minDistanceMHz` from those taken.

#include <vector>

#include "emc/stitched_trace.h"

namespace orv::emc {

struct SuspectRules {
  double marginDb = 6.0;
  int maxCount = 10;
  double minDistanceMHz = 1.0;
};

struct Suspect {
  double freqMHz = 0.0;
  double peak = 0.0;      // corrected preview level
  double marginDb = 0.0;  // limit minus peak
  double correctionDb = 0.0;
};

// In rising frequency.
std::vector<Suspect> FindSuspects(const StitchedTrace& trace, const SuspectRules& rules);

}  // namespace orv::emc
