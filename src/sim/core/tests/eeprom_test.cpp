// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/core/eeprom.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

// Checks the memory chip directly, through at(), load() and applyFaults(), and over bus calls,
// where two address bytes follow begin() before data. Every test builds its own chip, so none
// depends on another's writes.
TEST(Eeprom, DefaultPageFollowsTheFactoryLayout) {
  const Eeprom eeprom;
  EXPECT_EQ(eeprom.at(0), 0x55);
  EXPECT_GE(eeprom.at(1), 1);
  EXPECT_LE(eeprom.at(1), 3);
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 7; ++i) {
      // Strictly falling codes within each row of eight; the last comparison, row 2 and i 6, is
      // byte 24 against byte 25.
      EXPECT_GT(eeprom.at(2 + 8 * row + i), eeprom.at(3 + 8 * row + i)) << row << "," << i;
    }
  }
  EXPECT_EQ(eeprom.at(52), 0xFF);  // erased beyond the page
}

TEST(Eeprom, PointerWrapsAtTheEndOfMemoryAndWritesWrapInPage) {
  Eeprom eeprom;
  eeprom.begin(0xA0, 0);
  eeprom.writeByte(0xA0, 0xFF, 0);  // bits above 13 ignored
  eeprom.writeByte(0xA0, 0xFF, 0);
  // Starting a read must keep the pointer the two address bytes set.
  eeprom.begin(0xA1, 0);
  EXPECT_EQ(eeprom.readByte(0xA1, 0), 0xFF);          // 0x1FFF
  EXPECT_EQ(eeprom.readByte(0xA1, 0), eeprom.at(0));  // wrapped to 0

  eeprom.begin(0xA0, 0);
  eeprom.writeByte(0xA0, 0x00, 0);
  eeprom.writeByte(0xA0, 0x5F, 0);
  eeprom.writeByte(0xA0, 0x01, 0);
  // 0x5F ends a 32-byte page, so this second data byte goes back to 0x40.
  eeprom.writeByte(0xA0, 0x02, 0);
  EXPECT_EQ(eeprom.at(0x5F), 0x01);
  EXPECT_EQ(eeprom.at(0x40), 0x02);  // page 0x40..0x5F wraps
}

TEST(Eeprom, LoadBeyondMemoryIsRefused) {
  Eeprom eeprom;
  const std::vector<std::uint8_t> two(2, 0);
  // Two bytes from the last address overrun by one; starting one lower fits exactly.
  EXPECT_THROW(eeprom.load(two, Eeprom::kSize - 1), std::out_of_range);
  EXPECT_NO_THROW(eeprom.load(two, Eeprom::kSize - 2));
}

TEST(Eeprom, SignatureFaultOverridesByteZero) {
  Eeprom eeprom;
  Faults faults;
  faults.signature = 0x00;
  applyFaults(faults, eeprom);
  EXPECT_EQ(eeprom.at(0), 0x00);
  EXPECT_EQ(eeprom.at(1), Eeprom::defaultFirstPage()[1]);
}

}  // namespace
}  // namespace sim
