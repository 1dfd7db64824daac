// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/peak_finder.h"

#include <gtest/gtest.h>

#include "markers/tests/synthetic_trace.h"

namespace orv::markers {
namespace {

using testing::addCarriers;
using testing::Carrier;
using testing::noiseFloor;

// Five carriers over a floor with 4 dB of ripple: levels chosen so that the
// order by level differs from the order by frequency.
std::vector<double> fiveCarriers() {
  std::vector<double> levels = noiseFloor(1001, -90.0, 4.0, 7);
  addCarriers(levels, {{100, -40.0}, {300, -25.0}, {520, -60.0}, {700, -33.0}, {910, -50.0}});
  return levels;
}

TEST(PeakSearch, FindsEachCarrierOnceAndNeitherNoiseNorNeighbouringPoints) {
  const std::vector<double> levels = fiveCarriers();
  EXPECT_EQ(findPeaks(levels, {}), (std::vector<int>{100, 300, 520, 700, 910}));
  // With no excursion at all every ripple of the floor would count.
  EXPECT_GT(findPeaks(levels, {.excursionDb = 0.0}).size(), 100u);
}

TEST(PeakSearch, StepsThroughPeaksAsABenchAnalyser) {
  const std::vector<double> levels = fiveCarriers();
  const PeakCriteria c;
  ASSERT_EQ(stepToPeak(levels, c, PeakStep::Highest, 0), 300);
  std::vector<int> order{300};
  while (auto next = stepToPeak(levels, c, PeakStep::NextLower, order.back())) {
    order.push_back(*next);
  }
  EXPECT_EQ(order, (std::vector<int>{300, 700, 100, 910, 520}));
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextRight, 300), 520);
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextLeft, 300), 100);
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextLeft, 100), std::nullopt);
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextRight, 910), std::nullopt);
  // From a point between carriers: the nearest peak on that side.
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextRight, 400), 520);
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextLeft, 400), 300);
  // From a point that is no peak: the highest peak below the marker's level.
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextLower, 301), 700);
  EXPECT_EQ(stepToPeak(levels, c, PeakStep::NextLower, 200), std::nullopt);
}

TEST(PeakSearch, ThresholdAndIgnoreBelowLeaveOutWhatTheySay) {
  const std::vector<double> levels = fiveCarriers();
  EXPECT_EQ(findPeaks(levels, {.threshold = -45.0}), (std::vector<int>{100, 300, 700}));
  EXPECT_EQ(findPeaks(levels, {.firstIndex = 301}), (std::vector<int>{520, 700, 910}));
  EXPECT_EQ(stepToPeak(levels, {.threshold = -20.0}, PeakStep::Highest, 0), std::nullopt);
}

TEST(PeakSearch, EdgesAndFlatTops) {
  struct Case {
    const char* what;
    std::vector<double> levels;
    std::vector<int> peaks;
  };
  const std::vector<Case> cases{
      {"falling from the first point (feed-through at 0 MHz)", {0, -20, -30, -30, -31}, {}},
      {"rising to the last point", {-40, -39, -30, -10}, {}},
      {"a carrier next to the first point", {-50, -10, -50, -50}, {1}},
      {"flat top: its first point", {-50, -10, -10, -10, -50}, {1}},
      {"two equal carriers with a deep dip", {-50, -10, -50, -10, -50}, {1, 3}},
      {"a shoulder less than the excursion below", {-50, -10, -14, -12, -50}, {1}},
      {"constant trace", {-70, -70, -70}, {}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(findPeaks(c.levels, {}), c.peaks) << c.what;
}

}  // namespace
}  // namespace orv::markers
