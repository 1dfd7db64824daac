// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/control_word.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ui/setup/index_stepping.h"

namespace orv::setup {
namespace {

// The detector field (bits 0..2) changes; the input range and the other
// bits of register 1 are kept.
TEST(DetectorBits, PeakAndQuasiPeakOnlyTouchTheDetectorField) {
  // 0x4E already holds the peak pattern 110 and 0xB9 the quasi-peak pattern 001, so each setter
  // also runs on a register that needs no change. Quasi-peak turns 0x4E into 0x49.
  for (const std::uint8_t reg1 : {0x00, 0x01, 0x4E, 0xFF, 0xB9}) {
    const std::uint8_t peak = WithPeakDetector(reg1);
    const std::uint8_t qpeak = WithQuasiPeakDetector(reg1);
    EXPECT_EQ(peak & 0x07, 0x06) << int(reg1);
    EXPECT_EQ(qpeak & 0x07, 0x01) << int(reg1);
    EXPECT_EQ(peak & 0xF8, reg1 & 0xF8) << int(reg1);
    EXPECT_EQ(qpeak & 0xF8, reg1 & 0xF8) << int(reg1);
  }
}

// Bit 1 is active low. In 0xA5 it is already clear, so switching on changes nothing, while
// switching off adds 0x02 and gives 0xA7.
TEST(DemodulatorBit, LowWhileOnOthersKept) {
  EXPECT_EQ(WithDemodulation(0xFF, 1), 0xFD);
  EXPECT_EQ(WithDemodulation(0x00, 0), 0x02);
  EXPECT_EQ(WithDemodulation(0xA5, 1), 0xA5);
  EXPECT_EQ(WithDemodulation(0xA5, 0), 0xA7);
}

TEST(SteppedIndex, StaysWithinTheEntries) {
  struct Case {
    int index, step, last;
    std::optional<int> expected;
  };
  // A step past an end gives no index rather than a clamped one. Index 5 is refused only because
  // last is 5 there.
  const Case cases[] = {
      {0, -1, 10, std::nullopt}, {0, +1, 10, 1},           {10, +1, 10, std::nullopt},
      {10, -1, 10, 9},           {5, +1, 5, std::nullopt}, {3, -1, 5, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SteppedIndex(c.index, c.step, c.last), c.expected)
        << c.index << " " << c.step << " " << c.last;
  }
}

}  // namespace
}  // namespace orv::setup
