// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/peak_search.h"

#include <algorithm>

#include "texts/fixed_texts.h"
#include "trace/point_frequency.h"
#include "trace/readout_formats.h"
#include "trace/trace_extremes.h"

namespace orv::trace {

// Finds the ten highest samples in one pass by insertion into a sorted list, and turns a list of
// points into labels and marker positions. The trace must hold at least one point, since the level
// at the minimum's index is read at once.
std::array<int, kPeakListSize> tenHighest(std::span<const double> levels) {
  std::array<int, kPeakListSize> list{};
  const int indexMin = findExtremes(levels).indexMin;
  list.fill(indexMin);
  double threshold = levels[static_cast<std::size_t>(indexMin)];
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double level = levels[i];
    // Written as a negation so that an unordered level (NaN) is skipped too.
    if (!(level > threshold)) continue;
    // Scan up from the last place past every entry strictly below; an equal
    // (or unordered) entry stays ahead.
    int p = kPeakListSize;
    while (p > 0 && levels[static_cast<std::size_t>(list[static_cast<std::size_t>(p - 1)])] < level)
      --p;
    // The level beats the last entry, so p is at most 9 and a place is free to shift into. For
    // levels -50, -30, -40 the list begins 1, 2, 0.
    std::copy_backward(list.begin() + p, list.end() - 1, list.end());
    list[static_cast<std::size_t>(p)] = static_cast<int>(i);
    threshold = levels[static_cast<std::size_t>(list.back())];
  }
  return list;
}

std::vector<PeakEntry> peakTable(std::span<const double> levels, std::span<const int> list,
                                 bool onMemory, int nbMaxAff, const TraceInputs& in) {
  // A negative request gives an empty table.
  const int count = std::clamp(nbMaxAff, 0, std::min(kPeakListSize, static_cast<int>(list.size())));
  std::vector<PeakEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) {
    const int p = list[static_cast<std::size_t>(j)];
    const double level = levels[static_cast<std::size_t>(p)];
    const double f = sweptPointFrequency(p, in);
    entries.push_back(PeakEntry{peakFrequencyText(j + 1, f),
                                levelText(level, ui::UnitdB[in.dB != 0 ? 1 : 0]), abscissaOf(f, in),
                                onMemory ? level + in.Decadr : level});
  }
  return entries;
}

}  // namespace orv::trace
