// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/suspects.h"

#include <algorithm>
#include <cmath>

namespace orv::emc {

// Collects the local maxima that exceed the limit minus the margin, then picks among them greedily
// by excess over the limit, so a taken suspect shuts out lesser ones nearby. The trace must have
// been evaluated first, as level and limit are indexed up to size(). Points with a NaN level or
// limit are passed over.
std::vector<Suspect> FindSuspects(const StitchedTrace& t, const SuspectRules& rules) {
  const std::size_t n = t.size();
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = t.level[i];
    if (std::isnan(v) || std::isnan(t.limit[i]) || v <= t.limit[i] - rules.marginDb) continue;
    // A plateau counts once, at its first point.
    const bool risesInto = i == 0 || std::isnan(t.level[i - 1]) || t.level[i - 1] < v;
    std::size_t j = i + 1;
    while (j < n && t.level[j] == v) ++j;
    // The end of the trace or a NaN gap counts as a fall, so a maximum at the edge of a range is
    // still found.
    const bool fallsAfter = j == n || std::isnan(t.level[j]) || t.level[j] < v;
    if (risesInto && fallsAfter) candidates.push_back(i);
  }
  const auto excess = [&t](std::size_t i) { return t.level[i] - t.limit[i]; };
  std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    return excess(a) != excess(b) ? excess(a) > excess(b) : a < b;
  });
  std::vector<Suspect> taken;
  for (std::size_t i : candidates) {
    if (static_cast<int>(taken.size()) >= rules.maxCount) break;
    const bool apart = std::all_of(taken.begin(), taken.end(), [&](const Suspect& s) {
      return std::abs(s.freqMHz - t.freqMHz[i]) >= rules.minDistanceMHz;
    });
    if (!apart) continue;
    // Level minus raw gives back the correction that Evaluate added.
    taken.push_back({t.freqMHz[i], t.level[i], t.limit[i] - t.level[i], t.level[i] - t.raw[i]});
  }
  std::sort(taken.begin(), taken.end(),
            [](const Suspect& a, const Suspect& b) { return a.freqMHz < b.freqMHz; });
  return taken;
}

}  // namespace orv::emc
