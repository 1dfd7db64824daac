// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Highest and lowest level of a trace and where the maximum lies in
// frequency and on the graph's abscissa.

#include <span>

#include "trace/trace_inputs.h"

namespace orv::trace {

struct Extremes {
  double max = 0.0;
  int indexMax = 0;  // first occurrence
  double min = 0.0;
  int indexMin = 0;  // first occurrence
};

// Requires a non-empty span.
Extremes findExtremes(std::span<const double> levels);

struct MaximumPosition {
  double freqPeak = 0.0;  // MHz
  double xMax = 0.0;      // graph abscissa
};

MaximumPosition maximumPosition(int indexMax, const TraceInputs& in);

}  // namespace orv::trace
