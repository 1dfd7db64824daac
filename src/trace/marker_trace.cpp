// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/marker_trace.h"

#include <algorithm>
#include <array>

#include "markers/peak_finder.h"
#include "trace/peak_search.h"
#include "trace/point_frequency.h"

namespace orv::trace {
namespace {

// Describes a drawn trace in hertz for the marker code and picks its maximum or peak list. Both
// selections first get the cut index from the marker settings, search only from there on, and
// return indices into the whole trace.
constexpr double kHzPerMHz = 1e6;
constexpr std::array<double, 3> kRbwHz{1e6, 120e3, 12e3};

int cutIndex(std::span<const double> levels, const TraceInputs& in,
             const markers::MarkerSettings& settings) {
  return markers::peakCriteria(settings, markerTrace(levels, in)).firstIndex;
}

}  // namespace

double resolutionBandwidthHz(int FiltreA) {
  // The clamp keeps an out-of-range filter number inside the table: 5 is treated as 2.
  return kRbwHz[static_cast<std::size_t>(std::clamp(FiltreA, 0, 2))];
}

markers::DrawnTrace markerTrace(std::span<const double> levels, const TraceInputs& in) {
  markers::DrawnTrace t;
  t.levels = levels;
  t.rbwHz = resolutionBandwidthHz(in.FiltreA);
  if (in.Span == 0) {
    t.firstHz = in.Freq * kHzPerMHz;  // every point at the centre: nothing to leave out
    return t;
  }
  t.firstHz = sweptPointFrequency(0, in) * kHzPerMHz;
  // Taking the difference of two points covers both step rules of sweptPointFrequency without
  // repeating them.
  t.stepHz = (sweptPointFrequency(1, in) - sweptPointFrequency(0, in)) * kHzPerMHz;
  return t;
}

int maximumIndex(std::span<const double> levels, const TraceInputs& in,
                 const markers::MarkerSettings& settings) {
  const int first = cutIndex(levels, in, settings);
  // Without this test the search would start at or past the end and give no usable index.
  if (first >= static_cast<int>(levels.size())) return 0;
  return static_cast<int>(std::max_element(levels.begin() + first, levels.end()) - levels.begin());
}

std::vector<int> peakList(std::span<const double> levels, const TraceInputs& in,
                          const markers::MarkerSettings& settings) {
  const int first = cutIndex(levels, in, settings);
  if (first >= static_cast<int>(levels.size())) return {};
  std::vector<int> list;
  if (settings.distinctPeaks) {
    list = markers::peaksByLevel(levels, markers::peakCriteria(settings, markerTrace(levels, in)));
  } else {
    // tenHighest numbers its points from the start of the subspan, so the cut is added back: with
    // a cut at 20, its point 3 is point 23 of the trace.
    for (int p : tenHighest(levels.subspan(static_cast<std::size_t>(first))))
      list.push_back(p + first);
  }
  if (list.size() > static_cast<std::size_t>(kPeakListSize)) list.resize(kPeakListSize);
  return list;
}

}  // namespace orv::trace
