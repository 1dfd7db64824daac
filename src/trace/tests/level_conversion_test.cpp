// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/level_conversion.h"

#include <gtest/gtest.h>

#include <vector>

#include "trace/tests/trace_fixture.h"

namespace orv::trace {
namespace {

using testing::exampleCal;

// Converts a single reading through the same call that handles a whole sweep, so the tests can
// state one reading and its level. With no corrections the example calibration gives v / 2 - 100
// dBm; the tests start from that and add the quasi-peak rule, unit, range correction and drift one
// after another.
double convertOne(std::uint8_t v, const ConversionSettings& s) {
  const std::vector<std::uint8_t> in{v};
  std::vector<double> out(1);
  convertReadings(in, out, s);
  return out[0];
}

TEST(LevelConversion, BreakPointsFallOnTheLowerSegment) {
  const CalRecord cal = exampleCal();
  const ConversionSettings s{cal};
  struct Case {
    std::uint8_t v;
    int segment;
    double level;
  };
  // A reading equal to a break point counts to the segment below it: 181 is in segment 0, but 180
  // already in segment 1.
  const Case cases[] = {
      {181, 0, -9.5}, {180, 1, -10.0}, {170, 1, -15.0}, {161, 1, -19.5}, {160, 2, -20.0},
      {81, 5, -59.5}, {80, 6, -60.0},  {60, 6, -70.0},  {20, 6, -90.0},  {255, 0, 27.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segmentOf(c.v, cal), c.segment) << int{c.v};
    EXPECT_DOUBLE_EQ(convertOne(c.v, s), c.level) << int{c.v};
  }
}

TEST(LevelConversion, ZeroIsUnmeasuredOnlyInQuasiPeak) {
  const CalRecord cal = exampleCal();
  EXPECT_DOUBLE_EQ(convertOne(0, ConversionSettings{cal}), -100.0);
  ConversionSettings qp{cal};
  qp.quasiPeak = true;
  EXPECT_EQ(convertOne(0, qp), kNotMeasured);
  // Just the reading 0 is the mark; 1 is a real level even in quasi-peak.
  EXPECT_DOUBLE_EQ(convertOne(1, qp), -99.5);
}

TEST(LevelConversion, DbuvIs107AboveDbmWithRangeCorrection) {
  const CalRecord cal = exampleCal();
  ConversionSettings dbm{cal, 3.25, 0, 0.7, false};
  ConversionSettings dbuv{cal, 3.25, 1, 0.7, false};
  const auto low = levelTable(dbm);
  const auto high = levelTable(dbuv);
  for (int v = 0; v < 256; ++v) EXPECT_NEAR(high[v] - low[v], 107.0, 1e-9) << v;
  // Reading 170 is in segment 1, whose drift weight is 0.95: -15 + 3.25 - 0.665 = -12.415 dBm.
  EXPECT_DOUBLE_EQ(low[170], -15.0 + 3.25 - 0.95 * 0.7);
}

TEST(LevelConversion, DriftIsWeightedBySegment) {
  const CalRecord cal = exampleCal();
  const auto still = levelTable(ConversionSettings{cal, 0.0, 0, 0.0, false});
  const auto drifted = levelTable(ConversionSettings{cal, 0.0, 0, 2.0, false});
  // One reading inside each segment, and one below the last break point.
  const int readings[] = {190, 170, 150, 130, 110, 90, 70, 10};
  // A drift of 2 dB lowers reading 170 by 2 * 0.95 = 1.9 dB; 70 and 10 share the last segment and
  // its weight.
  const double weights[] = {1.0, 0.95, 0.85, 0.85, 0.8, 0.8, 0.55, 0.55};
  for (int j = 0; j < 8; ++j) {
    EXPECT_NEAR(drifted[readings[j]] - still[readings[j]], -2.0 * weights[j], 1e-12) << readings[j];
  }
}

}  // namespace
}  // namespace orv::trace
