// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/bench_frequencies.h"

#include <algorithm>

namespace orv::remote {

FrequencyPlan CentreKeepingRange(std::span<const unsigned> ring, double centre, unsigned wanted) {
  unsigned best = 0;
  for (unsigned span : ring) {
    const double half = span / 2.0;
    if (span <= wanted && span >= best && centre - half >= 0.0 && centre + half <= kTopMHz) {
      best = span;
    }
  }
  return {centre, best};
}

FrequencyPlan CoveringStartStop(std::span<const unsigned> ring, double start, double stop) {
  const double width = stop - start;
  unsigned chosen = 0;
  unsigned widest = 0;
  for (unsigned span : ring) {
    widest = std::max(widest, span);
    if (span > 0 && span + 1e-9 >= width && (chosen == 0 || span < chosen)) chosen = span;
  }
  if (chosen == 0) chosen = widest;
  const double half = chosen / 2.0;
  const double centre = std::clamp((start + stop) / 2.0, half, kTopMHz - half);
  return {centre, chosen};
}

}  // namespace orv::remote
