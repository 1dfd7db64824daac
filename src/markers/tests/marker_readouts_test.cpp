// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/marker_readouts.h"

#include <gtest/gtest.h>

#include "markers/noise_marker.h"
#include "markers/tests/synthetic_trace.h"

namespace orv::markers {
namespace {

// Full span as the module draws it: 1 MHz a point, the feed-through
// falling from -24.5 dBm at 0 MHz, a carrier at 433 MHz well below it.
std::vector<double> fullSpan() {
  std::vector<double> levels = testing::noiseFloor(1001, -82.0, 3.0, 5);
  const double skirt[] = {-24.5, -34.2, -48.7, -60.4, -69.2, -75.8, -80.0};
  for (int i = 0; i < 7; ++i) levels[i] = skirt[i];
  testing::addCarriers(levels, {{433, -45.0}});
  return levels;
}

TEST(MarkerReadouts, IgnoreBelowTakesTheFeedThroughOutOfTheMaximumAndOneSwitchBringsItBack) {
  const std::vector<double> levels = fullSpan();
  const DrawnTrace trace{levels, 0.0, 1e6, 1e6};
  EXPECT_EQ(computeReadouts(trace, {}, {-1, -1, -1, -1}).maximum, 433);
  EXPECT_EQ(peaksByLevel(levels, peakCriteria({}, trace)).front(), 433);
  MarkerSettings asBefore;
  asBefore.ignoreBelow = false;
  EXPECT_EQ(computeReadouts(trace, asBefore, {-1, -1, -1, -1}).maximum, 0);
  // A plan that starts above the cut leaves nothing out.
  EXPECT_EQ(peakCriteria({}, {levels, 100e6, 1e6, 1e6}).firstIndex, 0);
}

TEST(MarkerReadouts, SignedDeltaNoiseAndBandBetweenTheCursors) {
  const std::vector<double> levels = fullSpan();
  const DrawnTrace trace{levels, 0.0, 1e6, 1e6};
  MarkerSettings s;
  s.noise[1] = true;
  const MarkerReadouts r = computeReadouts(trace, s, {0, 600, 460, 400});
  ASSERT_TRUE(r.cursors[1] && r.cursors[2] && r.cursors[3]);
  EXPECT_TRUE(r.cursors[1]->noise);
  EXPECT_DOUBLE_EQ(r.cursors[1]->value, noiseDensity(levels[600], 1e6));
  EXPECT_DOUBLE_EQ(r.cursors[2]->value, levels[460]);
  // Cursor 3 lies 60 MHz below cursor 2: a negative frequency difference.
  EXPECT_DOUBLE_EQ(*r.deltaHz, -60e6);
  EXPECT_DOUBLE_EQ(*r.deltaLevel, levels[400] - levels[460]);
  EXPECT_TRUE(r.band.channelPower);
  ASSERT_TRUE(r.band.xdb);
  EXPECT_EQ(r.band.xdb->peak, 433);
  // Without the pair there is no delta and no band.
  const MarkerReadouts one = computeReadouts(trace, s, {0, 600, -1, -1});
  EXPECT_FALSE(one.deltaHz || one.band.channelPower);
}

}  // namespace
}  // namespace orv::markers
