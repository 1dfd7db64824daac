// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/uncal_rules.h"

#include <gtest/gtest.h>

#include "sweep/planning/status_texts.h"

namespace orv {
namespace {

// Checks the calibration rules against a table of settings with the expected rule number, then the
// indicator texts. A loop runs the table through `FirstUncalRule` and marks the numbers it meets,
// so a rule without a case fails the test as well. Further loops try the zero-span combinations,
// and the last test calls the text functions directly.
struct UncalCase {
  unsigned S;
  unsigned W;
  int A;
  int V;
  int rule;  // first rule expected to hold, 0 = calibrated
};

// Each rule once where it holds and once next to it, one setting changed,
// where no rule holds.
constexpr UncalCase kCases[] = {
    {1000, 3, 0, 1, 1}, {1000, 3, 0, 0, 0}, {500, 3, 0, 1, 2}, {500, 4, 0, 1, 0},
    {200, 2, 0, 1, 3},  {200, 3, 1, 1, 3},  {200, 3, 0, 1, 0}, {100, 1, 0, 1, 4},
    {100, 5, 1, 1, 4},  {100, 2, 0, 1, 0},  {50, 0, 0, 1, 5},  {50, 5, 1, 1, 5},
    {50, 1, 0, 1, 0},   {20, 3, 1, 1, 6},   {20, 5, 2, 1, 6},  {20, 4, 1, 1, 0},
    {10, 4, 1, 1, 7},   {10, 5, 2, 1, 7},   {10, 5, 1, 1, 0},  {5, 2, 1, 1, 8},
    {5, 3, 1, 1, 0},    {2, 2, 1, 1, 9},    {2, 3, 1, 1, 0},   {1, 1, 1, 1, 10},
    {1, 2, 1, 1, 0},    {20, 5, 2, 0, 11},  {20, 5, 1, 0, 0},  {10, 4, 2, 0, 12},
    {10, 5, 2, 0, 0},   {5, 4, 2, 0, 13},   {5, 5, 2, 0, 0},   {2, 3, 2, 0, 14},
    {2, 4, 2, 0, 0},    {1, 2, 2, 0, 15},   {1, 3, 2, 0, 0},   {200, 0, 0, 0, 16},
    {200, 1, 0, 0, 0},  {100, 3, 1, 2, 17}, {100, 3, 1, 0, 0}, {50, 2, 1, 2, 18},
    {50, 2, 1, 0, 0},   {20, 0, 1, 0, 19},  {20, 0, 0, 0, 0},  {2, 0, 1, 2, 20},
    {2, 0, 1, 0, 0},    {1, 0, 1, 2, 21},   {1, 0, 1, 0, 0},   {1000, 2, 0, 0, 22},
    {1000, 3, 0, 0, 0}, {500, 1, 0, 0, 23}, {500, 2, 0, 0, 0}, {0, 0, 2, 1, 0},
};

TEST(UncalRules, EachRuleHoldsOnOneSideAndNotOnTheOther) {
  // One slot more than there are rules, because index 0 stands for the calibrated result.
  bool seen[kUncalRuleCount + 1] = {};
  for (const auto& c : kCases) {
    // Order counts: S=20 W=5 A=2 V=1 satisfies rules 6 and 11, and the table expects 6.
    EXPECT_EQ(FirstUncalRule({c.S, c.W, c.A, c.V}), c.rule)
        << "S=" << c.S << " W=" << c.W << " A=" << c.A << " V=" << c.V;
    seen[c.rule] = true;
  }
  for (int k = 0; k <= kUncalRuleCount; ++k) EXPECT_TRUE(seen[k]) << "rule " << k << " not covered";
}

// Covers 6 * 3 * 3 = 54 combinations; the rules compare the span with nonzero values, so none can
// match.
TEST(UncalRules, ZeroSpanIsNeverUncalibrated) {
  for (unsigned w = 0; w < 6; ++w)
    for (int a = 0; a < 3; ++a)
      for (int v = 0; v < 3; ++v) EXPECT_FALSE(IsUncalibrated({0, w, a, v}));
}

TEST(StatusTexts, AveragingFactorAndMemoryNames) {
  EXPECT_EQ(AverageText(0), "");
  EXPECT_EQ(AverageText(1), "AVG-2");
  EXPECT_EQ(AverageText(3), "AVG-8");
  EXPECT_EQ(AverageText(6), "AVG-64");
  EXPECT_EQ(UncalText(true), "UNCAL");
  EXPECT_EQ(UncalText(false), "");
  EXPECT_EQ(MemoryModeText(1, 0), "Ref");
  // The first argument only has to be nonzero for a name to appear; the second picks which one.
  EXPECT_EQ(MemoryModeText(7, 1), "Span-Ref");
  EXPECT_EQ(MemoryModeText(1, 2), "Max");
  EXPECT_EQ(MemoryModeText(0, 1), "");
}

}  // namespace
}  // namespace orv
