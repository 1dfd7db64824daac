// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step plan per span entry and sweep time: how coarsely synthesiser 1
// steps, how finely synthesiser 2 interleaves passes, and how long each point
// settles. Tuned on the module; the rows follow the span control's entries.

#include <array>

namespace orv {

// Entries of the span control, by index; the last one is zero span.
inline constexpr std::array<unsigned, 11> kSpanByIndex{1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0};
inline constexpr int kZeroSpanIndex = 10;
// Span index meaning "only the frequencies changed; keep the step triple".
inline constexpr int kKeepSteps = -1;
inline constexpr int kSweepTimes = 6;

struct StepTriple {
  unsigned Pas1;  // synthesiser 1 step per point, 100 kHz units
  unsigned Pas2;  // synthesiser 2 fine step, 10 kHz units; 10 = one pass
  int TDel;       // idle groups between tuning and reading
  friend bool operator==(const StepTriple&, const StepTriple&) = default;
};

// Whenever Pas2 is below 10, Pas1 is 1: the stepped sweep relies on it.
inline constexpr std::array<std::array<StepTriple, kSweepTimes>, kSpanByIndex.size()> kPlanTable{{
    {{{10, 10, 0}, {10, 10, 10}, {10, 10, 20}, {10, 10, 3}, {5, 10, 4}, {2, 10, 2}}},
    {{{10, 10, 10}, {10, 10, 20}, {10, 10, 2}, {5, 10, 2}, {2, 10, 2}, {1, 10, 2}}},
    {{{10, 10, 1}, {10, 10, 5}, {5, 10, 5}, {2, 10, 2}, {1, 10, 4}, {1, 5, 4}}},
    {{{10, 10, 5}, {5, 10, 5}, {2, 10, 2}, {1, 10, 2}, {1, 5, 4}, {1, 5, 15}}},
    {{{5, 10, 7}, {2, 10, 2}, {1, 10, 2}, {1, 10, 11}, {1, 5, 15}, {1, 2, 10}}},
    {{{1, 10, 0}, {1, 10, 5}, {1, 5, 5}, {1, 5, 15}, {1, 2, 15}, {1, 1, 14}}},
    {{{1, 10, 6}, {1, 5, 4}, {1, 5, 15}, {1, 2, 10}, {1, 1, 14}, {1, 1, 35}}},
    {{{1, 5, 5}, {1, 5, 15}, {1, 2, 10}, {1, 2, 27}, {1, 1, 35}, {1, 1, 77}}},
    {{{1, 2, 2}, {1, 2, 10}, {1, 1, 10}, {1, 1, 30}, {1, 1, 95}, {1, 1, 195}}},
    {{{1, 1, 2}, {1, 1, 7}, {1, 1, 25}, {1, 1, 65}, {1, 1, 185}, {1, 1, 380}}},
    {{{1, 10, 0}, {1, 10, 1}, {1, 10, 8}, {1, 10, 15}, {1, 10, 42}, {1, 10, 86}}},
}};

}  // namespace orv
