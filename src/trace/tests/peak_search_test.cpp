// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/peak_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::trace {
namespace {

using List = std::array<int, kPeakListSize>;

// Copies the fixed-size result of tenHighest into a vector for peakTable. The tests first pin down
// which points the search picks and in what order, then pass such lists on to check the table's
// texts and marker positions.
std::vector<int> tenHighestList(const std::vector<double>& levels) {
  const List list = tenHighest(levels);
  return std::vector<int>(list.begin(), list.end());
}

TEST(PeakSearch, TenHighestInDescendingOrderLowerIndexFirstOnTies) {
  std::vector<double> levels(40, -90.0);
  levels[25] = -10.0;
  levels[7] = -20.0;
  levels[30] = -20.0;
  levels[3] = -20.0;
  // Points 10 to 17 fall from -60 to -67 dB, so they follow the three ties at -20 in index order.
  for (int i = 10; i < 18; ++i) levels[static_cast<std::size_t>(i)] = -50.0 - i;
  levels[0] = -95.0;  // the minimum
  EXPECT_EQ(tenHighest(levels), (List{25, 3, 7, 30, 10, 11, 12, 13, 14, 15}));
}

TEST(PeakSearch, FlatTraceListsTheFirstPointEverywhere) {
  const std::vector<double> levels(50, -42.0);
  // An empty List is ten zeros: no point lies above the minimum, so each place keeps the index of
  // the first minimum, 0.
  EXPECT_EQ(tenHighest(levels), List{});
}

TEST(PeakSearch, FewPointsAboveTheMinimumLeaveItsIndex) {
  std::vector<double> levels(20, -60.0);
  levels[4] = -70.0;  // minimum, first occurrence
  levels[9] = -70.0;
  levels[12] = -30.0;
  // A second point at the minimum level never enters.
  EXPECT_EQ(tenHighest(levels), (List{12, 0, 1, 2, 3, 5, 6, 7, 8, 10}));

  std::vector<double> sparse(20, -80.0);
  sparse[15] = -1.0;
  sparse[2] = -2.0;
  // Only two points rise above -80, so the other eight places keep index 0, where the minimum
  // first occurs.
  EXPECT_EQ(tenHighest(sparse), (List{15, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PeakSearch, BroadCarrierTakesNeighbouringPoints) {
  std::vector<double> levels(100, -90.0);
  for (int i = 40; i <= 60; ++i) levels[static_cast<std::size_t>(i)] = -30.0 - std::abs(i - 50);
  const List list = tenHighest(levels);
  EXPECT_EQ(list[0], 50);
  EXPECT_EQ(list[1], 49);
  EXPECT_EQ(list[2], 51);
  // The picks alternate around 50, the lower index first: 50, 49, 51, 48, 52, 47, 53, 46, 54, 45.
  EXPECT_EQ(list[9], 45);
}

// Settings of a 10 MHz sweep from 95 MHz in 0.1 MHz steps, so point 60 is 101 MHz. Decadr is 15 to
// make the memory offset visible.
TraceInputs swept() {
  TraceInputs in;
  in.Freq = 100.0;
  in.Span = 10;
  in.Offset = 95.0;
  in.Pas = 10;
  in.Pas2 = 10;
  in.Decadr = 15.0;
  return in;
}

TEST(PeakSearch, TableTextsAndMarkers) {
  std::vector<double> levels(101, -80.0);
  levels[45] = -45.34;
  levels[60] = -37.0;
  const std::vector<PeakEntry> live = peakTable(levels, tenHighestList(levels), false, 2, swept());
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].frequencyText, "1 : 101.00 MHz");
  EXPECT_EQ(live[0].levelText, "-37.0 dBm");
  EXPECT_DOUBLE_EQ(live[0].x, 60.0);
  EXPECT_EQ(live[0].y, -37.0);
  EXPECT_EQ(live[1].frequencyText, "2 : 99.50 MHz");
  EXPECT_EQ(live[1].levelText, "-45.3 dBm");

  // On the memory trace the marker carries the display offset, the label not.
  const std::vector<PeakEntry> memory = peakTable(levels, tenHighestList(levels), true, 1, swept());
  EXPECT_EQ(memory[0].levelText, "-37.0 dBm");
  // -37 + 15 = -22 puts the marker on the trace as drawn, while the text keeps the measured level.
  EXPECT_EQ(memory[0].y, -22.0);
}

TEST(PeakSearch, LevelsNameTheUnitInForce) {
  std::vector<double> levels(101, 20.0);
  levels[60] = 70.04;
  TraceInputs in = swept();
  in.dB = 1;
  EXPECT_EQ(peakTable(levels, tenHighestList(levels), false, 1, in)[0].levelText, "70.0 dBµV");
}

TEST(PeakSearch, CountAboveTenListsTenAndFineStepsUsePas2) {
  std::vector<double> levels(30, -80.0);
  TraceInputs in = swept();
  in.Pas2 = 2;  // 20 kHz
  EXPECT_EQ(peakTable(levels, tenHighestList(levels), false, 12, in).size(), 10u);
  // The flat trace lists point 0 ten times, so the tenth row still shows the start frequency.
  EXPECT_EQ(peakTable(levels, tenHighestList(levels), false, 12, in)[9].frequencyText,
            "10 : 95.00 MHz");
  levels[25] = 0.0;
  // 25 steps of 20 kHz are 0.5 MHz above the start at 95 MHz.
  EXPECT_EQ(peakTable(levels, tenHighestList(levels), false, 1, in)[0].frequencyText,
            "1 : 95.50 MHz");
}

TEST(PeakSearch, ZeroSpanLabelsStepFromTheCentre) {
  std::vector<double> levels(500, -80.0);
  levels[20] = -10.0;
  TraceInputs in = swept();
  in.Span = 0;
  in.Pas = 100;
  // Counted from Freq, 100 MHz, and not from Offset, 95 MHz: point 20 adds 0.20 MHz.
  EXPECT_EQ(peakTable(levels, tenHighestList(levels), false, 1, in)[0].frequencyText,
            "1 : 100.20 MHz");
}

}  // namespace
}  // namespace orv::trace
