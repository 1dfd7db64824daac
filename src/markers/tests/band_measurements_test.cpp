// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/band_measurements.h"

#include <gtest/gtest.h>

#include <cmath>

#include "markers/noise_marker.h"

namespace orv::markers {
namespace {

// What the log detector draws of a flat noise-like band of total power
// `totalDbm` and width `widthHz`: the density through the filter's noise
// bandwidth, read 2.51 dB low; the floor elsewhere.
std::vector<double> bandTrace(int points, int first, int last, double totalDbm, double widthHz,
                              double rbwHz, double floorDbm) {
  const double perFilter = totalDbm - 10.0 * std::log10(widthHz / noiseBandwidthHz(rbwHz));
  std::vector<double> levels(points, floorDbm);
  for (int i = first; i <= last; ++i) levels[i] = perFilter - kLogDetectorNoiseBiasDb;
  return levels;
}

TEST(NoiseMarker, BringsTheReadingToOneHertzAndUndoesTheLogBias) {
  // -174 dBm/Hz + 25 dB noise figure through a 1 MHz filter, read by a log
  // detector: -89 dBm of noise power in the filter's 3 dB width reads
  // 2.51 dB lower; the marker gives the density back within the 0.5 dB
  // between the noise and the 3 dB bandwidth.
  const double reading = -174.0 + 25.0 + 60.0 - kLogDetectorNoiseBiasDb;
  EXPECT_NEAR(noiseDensity(reading, 1e6), -149.0, 0.6);
  EXPECT_NEAR(noiseDensity(-100.0, 120e3) - noiseDensity(-100.0, 1e6),
              10.0 * std::log10(1e6 / 120e3), 1e-9);
}

TEST(BandMeasurements, ChannelPowerAndOccupiedBandwidthOfANoiseLikeBand) {
  struct Case {
    double rbwHz;
    double stepHz;
  };
  for (const Case c : {Case{1e6, 100e3}, Case{120e3, 50e3}}) {
    // A 7.6 MHz band of -40 dBm total over a floor 40 dB lower.
    const int first = 200, points = static_cast<int>(7.6e6 / c.stepHz);
    const int last = first + points - 1;
    const std::vector<double> levels =
        bandTrace(first * 2 + points, first, last, -40.0, 7.6e6, c.rbwHz, -130.0);
    const Band band{first - 20, last + 20, 0.0, c.stepHz};
    const auto power = channelPower(levels, band, c.rbwHz);
    ASSERT_TRUE(power);
    EXPECT_NEAR(*power, -40.0, 0.1) << c.rbwHz;
    const auto obw = occupiedBandwidth(levels, band);
    ASSERT_TRUE(obw);
    EXPECT_NEAR(*obw, 0.99 * 7.6e6, c.stepHz) << c.rbwHz;
  }
}

TEST(BandMeasurements, XdbBandwidthOfTheHighestPoint) {
  //                                     0     1    2    3    4    5    6
  const std::vector<double> levels{-80, -60, -40, -20, -40, -60, -80};
  const auto w = xdbBandwidth(levels, {0, 6, 100e6, 1e6}, 30.0);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->peak, 3);
  EXPECT_DOUBLE_EQ(w->lowHz, 101.5e6);
  EXPECT_DOUBLE_EQ(w->highHz, 104.5e6);
  EXPECT_DOUBLE_EQ(w->widthHz, 3e6);
  // Within the cursors the trace never falls that far.
  EXPECT_FALSE(xdbBandwidth(levels, {2, 4, 100e6, 1e6}, 30.0));
}

TEST(BandMeasurements, RefusesWhatCannotBeMeasured) {
  const std::vector<double> levels(100, -80.0);
  EXPECT_FALSE(channelPower(levels, {10, 20, 0.0, 2e6}, 1e6)) << "points wider than the filter";
  EXPECT_FALSE(channelPower(levels, {200, 300, 0.0, 1e5}, 1e6)) << "band off the trace";
  EXPECT_FALSE(occupiedBandwidth(levels, {10, 20, 0.0, 1e5}, 1.0));
  // Cursors in either order measure the same band.
  EXPECT_EQ(channelPower(levels, {20, 10, 0.0, 1e5}, 1e6),
            channelPower(levels, {10, 20, 0.0, 1e5}, 1e6));
}

}  // namespace
}  // namespace orv::markers
