// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ten highest samples of a trace (not local maxima: a broad carrier can
// take several places with neighbouring points) and their table entries.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "trace/trace_inputs.h"

namespace orv::trace {

inline constexpr int kPeakListSize = 10;

// Indices in descending order of level, the earlier point first among equal
// levels. Places no point rises to keep the index of the minimum.
std::array<int, kPeakListSize> tenHighest(std::span<const double> levels);

struct PeakEntry {
  std::string frequencyText;  // "1 : 433.92 MHz"
  std::string levelText;      // "-37.0 dBm", in the unit in force
  double x = 0.0;             // marker position on the graph
  double y = 0.0;
};

// The entries of the first nbMaxAff (at most ten) points of `list`, highest
// first; fewer when the list is shorter. On the memory trace the marker is
// drawn with the display offset while the label shows the stored level.
std::vector<PeakEntry> peakTable(std::span<const double> levels, std::span<const int> list,
                                 bool onMemory, int nbMaxAff, const TraceInputs& in);

}  // namespace orv::trace
