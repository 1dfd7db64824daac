// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/readout_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/instrument.h"

namespace orv::trace {
namespace {

// Pins the exact strings of the frequency, level and difference readouts, padding included, and
// the dashes shown in place of a level that was not measured. Cursor frequencies fill seven
// characters, so 12.35 gets two leading blanks and 1000.00 none.
TEST(ReadoutFormats, TextsAsTheOperatorReadsThem) {
  EXPECT_EQ(peakFrequencyText(3, 145.5), "3 : 145.50 MHz");
  EXPECT_EQ(cursorFrequencyText(12.345), "  12.35 MHz");
  EXPECT_EQ(cursorFrequencyText(433.92), " 433.92 MHz");
  EXPECT_EQ(cursorFrequencyText(1000.0), "1000.00 MHz");
  EXPECT_EQ(cursorFrequencyText(0.0), "   0.00 MHz");
  EXPECT_EQ(levelText(-37.04, "dBm"), "-37.0 dBm");
  EXPECT_EQ(levelText(70.0, "dBµV"), "70.0 dBµV");
  EXPECT_EQ(deltaLevelText(3.46), " 3.5 dB");
}

TEST(ReadoutFormats, QuasiPeakPointsNotMeasuredYetReadAsSuch) {
  EXPECT_EQ(levelText(kNotMeasured, "dBm"), "---");
  // shownLevel turns the sentinel into NaN, and a difference with NaN is NaN again.
  EXPECT_EQ(deltaLevelText(std::numeric_limits<double>::quiet_NaN()), " ---");
  EXPECT_TRUE(std::isnan(shownLevel(kNotMeasured)));
  EXPECT_EQ(shownLevel(-120.5), -120.5);
  EXPECT_EQ(levelText(-199.9, "dBm"), "-199.9 dBm");  // low, but measured
}

}  // namespace
}  // namespace orv::trace
