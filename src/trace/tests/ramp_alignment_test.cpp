// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ramp_alignment.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::trace {
namespace {

// Checks rampShift, which picks a shift by span and sweep time, and alignRamp, which moves the
// levels in place by it. The ramp holds 1.0 + i at index i, so a moved level still tells where it
// came from, and no source level can pass for the zero fill.
std::vector<double> indexRamp() {
  std::vector<double> v(1024);
  for (int i = 0; i < 1024; ++i) v[static_cast<std::size_t>(i)] = 1.0 + i;
  return v;
}

// A ramp sweep drawn just after the sweep time moved beyond the ramp's
// (3 to 5) must not read past the table.
TEST(RampAlignment, ShiftOnlyForTheRampsSweepTimes) {
  const std::array<int, 6> shifts{1, 2, 3, 4, 5, 0};
  EXPECT_EQ(rampShift(shifts, 1000, 2), 3);
  EXPECT_EQ(rampShift(shifts, 500, 1), 5);
  // Counting on from the 500 entries, sweep 3 would be index 3 + 3 = 6, past the six entries.
  for (unsigned sweep : {3u, 4u, 5u}) {
    EXPECT_EQ(rampShift(shifts, 500, sweep), 0);
    EXPECT_EQ(rampShift(shifts, 1000, sweep), 0);
  }
}

TEST(RampAlignment, PositiveShiftPullsLevelsForwardAndZeroesTheEnd) {
  std::vector<double> niv = indexRamp();
  alignRamp(niv, 3);
  EXPECT_EQ(niv[0], 4.0);
  // Index 1020 is the last with a source: 1020 + 3 = 1023.
  EXPECT_EQ(niv[1020], 1024.0);
  EXPECT_EQ(niv[1021], 0.0);
  EXPECT_EQ(niv[1022], 0.0);
  EXPECT_EQ(niv[1023], 0.0);
}

TEST(RampAlignment, NegativeShiftRepeatsTheFirstLevelInFront) {
  std::vector<double> niv = indexRamp();
  alignRamp(niv, -2);
  EXPECT_EQ(niv[0], 1.0);
  EXPECT_EQ(niv[1], 1.0);
  EXPECT_EQ(niv[2], 1.0);
  EXPECT_EQ(niv[3], 2.0);
  EXPECT_EQ(niv[1023], 1022.0);
}

TEST(RampAlignment, ShiftIsChosenBySpanAndSweep) {
  const std::array<int, 6> decal{10, 11, 12, 13, 14, 0};
  EXPECT_EQ(rampShift(decal, 1000, 0), 10);
  EXPECT_EQ(rampShift(decal, 1000, 2), 12);
  // The 500 entries start at index 3, so sweep 1 gives 3 + 1 = 4.
  EXPECT_EQ(rampShift(decal, 500, 0), 13);
  EXPECT_EQ(rampShift(decal, 500, 1), 14);
}

}  // namespace
}  // namespace orv::trace
