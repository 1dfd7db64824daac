// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/control_rules.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Checks the control rules by value, with no panel or module: a table of cases drives the filter
// choice, while the range translation and the bit-field merge are compared with fixed numbers.
TEST(AllowedRbw, FollowsDetectorAndPlanSteps) {
  struct Case {
    int chosen;
    bool quasiPeak;
    unsigned Pas1, Pas2, Span;
    int expected;
  };
  const Case cases[] = {
      // Quasi-peak always measures with 120 kHz.
      {kRbw1MHz, true, 1, 10, 100, kRbw120kHz},
      {kRbw12kHz, true, 1, 10, 100, kRbw120kHz},
      // 120 kHz leaves gaps between coarse steps wider than one.
      {kRbw120kHz, false, 2, 10, 1000, kRbw1MHz},
      {kRbw120kHz, false, 1, 10, 500, kRbw120kHz},
      // 12 kHz needs single fine steps, except in zero span.
      {kRbw12kHz, false, 1, 5, 200, kRbw120kHz},
      {kRbw12kHz, false, 5, 10, 1000, kRbw1MHz},
      {kRbw12kHz, false, 1, 1, 10, kRbw12kHz},
      {kRbw12kHz, false, 1, 10, 0, kRbw12kHz},
      {kRbw1MHz, false, 10, 10, 1000, kRbw1MHz},
  };
  for (const auto& c : cases) {
    // The streamed inputs identify the failing row, since the whole table shares this one
    // assertion.
    EXPECT_EQ(AllowedRbw(c.chosen, c.quasiPeak, c.Pas1, c.Pas2, c.Span), c.expected)
        << c.chosen << " qp=" << c.quasiPeak << " " << c.Pas1 << "/" << c.Pas2 << " " << c.Span;
  }
}

TEST(ReferenceFor, EachRangeCarriesItsPathCorrection) {
  // The corrections differ in size and sign, so swapping them or adding instead of subtracting
  // would show: 20 - 1.5 = 18.5 and -20 + 2.25 = -17.75.
  const ReferenceLevel plus = ReferenceFor(kRefPlus20dB, 1.5, -2.25);
  EXPECT_DOUBLE_EQ(plus.RefdB, 20.0);
  EXPECT_DOUBLE_EQ(plus.RefdB1, 18.5);
  const ReferenceLevel zero = ReferenceFor(kRef0dB, 1.5, -2.25);
  EXPECT_DOUBLE_EQ(zero.RefdB, 0.0);
  EXPECT_DOUBLE_EQ(zero.RefdB1, 0.0);
  const ReferenceLevel minus = ReferenceFor(kRefMinus20dB, 1.5, -2.25);
  EXPECT_DOUBLE_EQ(minus.RefdB, -20.0);
  EXPECT_DOUBLE_EQ(minus.RefdB1, -17.75);
}

TEST(WithField, ReplacesOnlyTheFieldBits) {
  EXPECT_EQ(WithField(0xF3, 0xFC, 2), 0xF2);
  // 0x4C & 0x87 leaves 0x04, and adding 40 (0x28) gives 0x2C. The field is cleared before the
  // addition, so old range bits cannot leak into the new code.
  EXPECT_EQ(WithField(0x4C, 0x87, kRefPlus20dB), 0x2C);
  EXPECT_EQ(WithField(0xCC, 0x87, kRefMinus20dB), 0x9C);
}

}  // namespace
}  // namespace orv
