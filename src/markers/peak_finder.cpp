// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/peak_finder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv::markers {
namespace {

// How far each point rises above its surroundings on one side: the level
// less the lowest level between it and the nearest point that is higher
// (strictly when `strict`, else higher or equal), or the trace's end. So a
// trace's first and last points are never peaks: the end of a sweep is no
// fall of the signal (and the first point carries the video filter's
// settling). One pass with a stack of ever higher points, each with the
// lowest level between it and the point below it on the stack: O(n).
std::vector<double> riseOnOneSide(std::span<const double> levels, bool forward, bool strict) {
  const int n = static_cast<int>(levels.size());
  std::vector<double> rise(levels.size());
  std::vector<std::pair<double, double>> stack;  // level, lowest since the entry below
  stack.reserve(levels.size());
  for (int k = 0; k < n; ++k) {
    const int i = forward ? k : n - 1 - k;
    const double level = levels[i];
    double low = level;
    while (!stack.empty() && (strict ? stack.back().first <= level : stack.back().first < level)) {
      low = std::min(low, stack.back().second);
      stack.pop_back();
    }
    rise[i] = level - low;
    stack.emplace_back(level, low);
  }
  return rise;
}

}  // namespace

std::vector<int> findPeaks(std::span<const double> levels, const PeakCriteria& criteria) {
  // Leftwards the nearest point at least as high bounds the side, so of a
  // flat top only the first point rises on its left; rightwards the nearest
  // strictly higher point. The points left out still bound their
  // neighbours: the skirt of a signal below the cut is no peak of its own.
  const std::vector<double> left = riseOnOneSide(levels, true, false);
  const std::vector<double> right = riseOnOneSide(levels, false, true);
  std::vector<int> peaks;
  for (int i = std::max(criteria.firstIndex, 0); i < static_cast<int>(levels.size()); ++i) {
    if (!std::isfinite(levels[i]) || levels[i] < criteria.threshold) continue;
    if (left[i] >= criteria.excursionDb && right[i] >= criteria.excursionDb) peaks.push_back(i);
  }
  return peaks;
}

std::vector<int> peaksByLevel(std::span<const double> levels, const PeakCriteria& criteria) {
  std::vector<int> peaks = findPeaks(levels, criteria);
  std::stable_sort(peaks.begin(), peaks.end(), [&](int a, int b) { return levels[a] > levels[b]; });
  return peaks;
}

std::optional<int> stepToPeak(std::span<const double> levels, const PeakCriteria& criteria,
                              PeakStep step, int from) {
  if (step == PeakStep::NextLeft || step == PeakStep::NextRight) {
    const std::vector<int> peaks = findPeaks(levels, criteria);
    if (step == PeakStep::NextRight) {
      const auto it = std::upper_bound(peaks.begin(), peaks.end(), from);
      if (it != peaks.end()) return *it;
    } else {
      const auto it = std::lower_bound(peaks.begin(), peaks.end(), from);
      if (it != peaks.begin()) return *std::prev(it);
    }
    return std::nullopt;
  }
  const std::vector<int> peaks = peaksByLevel(levels, criteria);
  if (peaks.empty()) return std::nullopt;
  if (step == PeakStep::Highest) return peaks.front();
  // Next lower: the peak after the marker's in level order; from a point that
  // is no peak, the highest peak below the marker's level.
  const auto here = std::find(peaks.begin(), peaks.end(), from);
  if (here != peaks.end()) {
    if (std::next(here) != peaks.end()) return *std::next(here);
    return std::nullopt;
  }
  const double level = from >= 0 && from < static_cast<int>(levels.size())
                           ? levels[from]
                           : std::numeric_limits<double>::infinity();
  for (int p : peaks) {
    if (levels[p] < level) return p;
  }
  return std::nullopt;
}

}  // namespace orv::markers
