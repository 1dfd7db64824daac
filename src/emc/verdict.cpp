// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/verdict.h"

namespace orv::emc {

// Corrects each final reading, compares the value for the limit's detector with the limit, and
// draws one overall verdict. A reading without a correction or a limit gets no row but rules out
// PASS, as does `complete` being false. A failing row outweighs both, so an unfinished scan can
// still be FAIL.
Verdict JudgeFinals(const std::vector<FinalReading>& readings, const CorrectionSet& corrections,
                    const LimitLine& limit, bool complete) {
  Verdict v;
  bool judgedAll = complete;
  for (const FinalReading& r : readings) {
    const std::optional<double> c = corrections.SumAt(r.freqMHz);
    const std::optional<double> l = limit.LevelAt(r.freqMHz);
    if (!c || !l) {
      judgedAll = false;
      continue;
    }
    VerdictRow row{r.freqMHz, r.peakRaw + *c, r.quasiPeakRaw + *c, *l, 0.0, true, *c};
    const double judged = limit.detector == LimitDetector::QuasiPeak ? row.quasiPeak : row.peak;
    row.marginDb = *l - judged;
    // A reading exactly on the limit passes.
    row.pass = row.marginDb >= 0.0;
    v.rows.push_back(row);
  }
  bool failed = false;
  for (const VerdictRow& row : v.rows) failed = failed || !row.pass;
  v.overall = failed ? Overall::Fail : judgedAll ? Overall::Pass : Overall::Incomplete;
  return v;
}

const char* OverallName(Overall overall) {
  switch (overall) {
    case Overall::Pass:
      return "PASS";
    case Overall::Fail:
      return "FAIL";
    case Overall::Incomplete:
      break;
  }
  return "INCOMPLETE";
}

}  // namespace orv::emc
