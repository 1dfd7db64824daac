// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Peak search as on a bench analyser: a peak is a point that rises at least
// the peak excursion above the lowest point between it and the next higher
// point on each side (or the trace's end, so the end points themselves are
// no peaks), and is not below the threshold.
// So the neighbouring points of one carrier and the ripple of the noise are
// not peaks of their own.

#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace orv::markers {

struct PeakCriteria {
  double excursionDb = 6.0;
  double threshold = -std::numeric_limits<double>::infinity();  // in the trace's unit
  int firstIndex = 0;  // points before it are no peaks (ignore below)
};

// Indices of the peaks, in ascending order of index. Of a flat top, the
// first point stands for it.
std::vector<int> findPeaks(std::span<const double> levels, const PeakCriteria& criteria);

// The same peaks, highest first (the earlier point first among equal levels).
std::vector<int> peaksByLevel(std::span<const double> levels, const PeakCriteria& criteria);

// Where a marker at `from` goes; nothing when no peak qualifies.
enum class PeakStep { Highest, NextLower, NextLeft, NextRight };
std::optional<int> stepToPeak(std::span<const double> levels, const PeakCriteria& criteria,
                              PeakStep step, int from);

}  // namespace orv::markers
