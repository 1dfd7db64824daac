// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_extremes.h"

#include "trace/point_frequency.h"

namespace orv::trace {

// Finds the highest and lowest level in one pass and turns the index of the maximum into a
// frequency and an abscissa. The strict comparisons keep the first of equal levels.
Extremes findExtremes(std::span<const double> levels) {
  Extremes e{levels[0], 0, levels[0], 0};
  for (std::size_t i = 1; i < levels.size(); ++i) {
    if (levels[i] > e.max) {
      e.max = levels[i];
      e.indexMax = static_cast<int>(i);
    }
    if (levels[i] < e.min) {
      e.min = levels[i];
      e.indexMin = static_cast<int>(i);
    }
  }
  return e;
}

MaximumPosition maximumPosition(int indexMax, const TraceInputs& in) {
  MaximumPosition pos;
  if (in.Span == 0) {
    pos.freqPeak = in.Freq;
    // In zero span all points share one frequency, so only the index moves the marker along the
    // graph.
    pos.xMax = pos.freqPeak - in.Offset + indexMax;
  } else {
    pos.freqPeak = sweptPointFrequency(indexMax, in);
    pos.xMax = (pos.freqPeak - in.Offset) * in.Pas;
  }
  return pos;
}

}  // namespace orv::trace
