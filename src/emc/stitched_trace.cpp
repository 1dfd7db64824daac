// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/stitched_trace.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace orv::emc {
namespace {
// Joins the points of successive sweeps into parallel arrays indexed by point, then derives the
// corrected level and the limit and judges one against the other. Append fills only freqMHz and
// raw; Evaluate must follow the last Append, because it sizes level and limit, which
// UncorrectedRanges and JudgeTrace read up to size(). A missing correction or limit is held as NaN
// and carries through the arithmetic.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

void StitchedTrace::clear() {
  freqMHz.clear();
  raw.clear();
  level.clear();
  limit.clear();
}

void StitchedTrace::Append(std::span<const double> rawLevels, double startMHz, double stepMHz,
                           double fromMHz, double toMHz) {
  const double tolerance = 0.5 * stepMHz;
  // Half a step absorbs rounding where sub-spans overlap: with 130 MHz held and a 0.05 MHz step,
  // points below 130.025 are dropped and 130.05 is kept.
  const double after = freqMHz.empty() ? -1e300 : freqMHz.back() + tolerance;
  for (std::size_t k = 0; k < rawLevels.size(); ++k) {
    const double f = startMHz + static_cast<double>(k) * stepMHz;
    if (f < fromMHz - 1e-9 || f > toMHz + 1e-9 || f < after) continue;
    freqMHz.push_back(f);
    raw.push_back(rawLevels[k]);
  }
}

void StitchedTrace::Evaluate(const CorrectionSet& corrections, const LimitLine& lim) {
  std::vector<double> logs(freqMHz.size());
  for (std::size_t i = 0; i < logs.size(); ++i) logs[i] = std::log10(freqMHz[i]);
  level = corrections.SumsAlong(freqMHz, logs);
  limit.resize(raw.size());
  RisingLogF walk(lim.points);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    level[i] += raw[i];  // NaN stays NaN: no correction there
    limit[i] = walk.At(freqMHz[i], logs[i]).value_or(kNaN);
  }
}

std::vector<std::string> UncorrectedRanges(const StitchedTrace& t) {
  std::vector<std::string> ranges;
  std::size_t i = 0;
  while (i < t.size()) {
    if (!std::isnan(t.level[i])) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < t.size() && std::isnan(t.level[i])) ++i;
    ranges.push_back(fmt::format("{:.2f}–{:.2f} MHz", t.freqMHz[first], t.freqMHz[i - 1]));
  }
  return ranges;
}

TraceJudgement JudgeTrace(const StitchedTrace& t) {
  TraceJudgement j;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The margin is NaN if either side is, so such a point counts neither as judged nor as above.
    const double margin = t.limit[i] - t.level[i];
    if (std::isnan(margin)) continue;
    if (!j.judged || margin < j.worstMarginDb) {
      j.judged = true;
      j.worstMarginDb = margin;
      j.worstFreqMHz = t.freqMHz[i];
    }
    if (margin < 0.0) j.above.push_back(static_cast<int>(i));
  }
  return j;
}

}  // namespace orv::emc
