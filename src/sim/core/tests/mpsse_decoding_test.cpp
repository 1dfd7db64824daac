// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "link/eeprom_stream.h"
#include "link/i2c_encoder.h"
#include "sim/core/eeprom.h"
#include "sim/core/mpsse.h"
#include "sim/core/protocol_error.h"

namespace sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;

Bytes eepromByteRead(std::uint16_t address) {
  Bytes stream;
  orv::FrameBuffer frame(stream, 0);
  orv::BufferLectureE2prom(frame, address);
  stream.resize(frame.position());
  return stream;
}

TEST(Mpsse, UnsupportedCommandBytesAreProtocolErrors) {
  for (std::uint8_t bad : {0x00, 0x11, 0x8F, 0xAA, 0xFF}) {
    I2cBus bus;
    Mpsse mpsse(bus);
    Bytes answers;
    const Bytes stream{0x80, 0x03, 0x03, bad};
    EXPECT_THROW(mpsse.execute(stream, answers), ProtocolError) << int(bad);
  }
  I2cBus bus;
  Mpsse mpsse(bus);
  Bytes answers;
  EXPECT_THROW(mpsse.execute(Bytes{0x13, 0x08, 0x00}, answers), ProtocolError);
}

// Long streams are written in pieces that may cut a command in two.
TEST(Mpsse, CommandsSplitAcrossWritesDecodeAsOne) {
  const Bytes stream = eepromByteRead(0x0001);
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    Eeprom eeprom;
    I2cBus bus;
    bus.attach(Eeprom::kWriteAddress, eeprom);
    Mpsse mpsse(bus);
    Bytes answers;
    mpsse.execute(std::span(stream).first(cut), answers);
    mpsse.execute(std::span(stream).subspan(cut), answers);
    EXPECT_THAT(answers, ElementsAre(Eeprom::defaultFirstPage()[1])) << "cut at " << cut;
  }
}

TEST(Mpsse, NobodyAtTheAddressReadsAsLineHigh) {
  I2cBus bus;
  Mpsse mpsse(bus);
  Bytes answers;
  mpsse.execute(eepromByteRead(0), answers);
  EXPECT_THAT(answers, ElementsAre(0xFF));
}

TEST(Mpsse, BusTimeFollowsTheDivisor) {
  I2cBus bus;
  Mpsse mpsse(bus);
  Bytes answers;
  // Divisor 15: 375 kHz bit clock. One set-data-bits command plus one idle
  // group of eight clocks is nine bit periods.
  const double atDivisor15 =
      mpsse.execute(Bytes{0x86, 0x0F, 0x00, 0x80, 0x03, 0x03, 0x13, 0x07, 0xFF}, answers);
  EXPECT_DOUBLE_EQ(atDivisor15, 9.0 / 375e3);
  const double atDivisor59 =
      mpsse.execute(Bytes{0x86, 0x3B, 0x00, 0x13, 0x07, 0xFF, 0x85, 0x87}, answers);
  EXPECT_DOUBLE_EQ(atDivisor59, 8.0 / 100e3);
  EXPECT_DOUBLE_EQ(mpsse.time(), atDivisor15 + atDivisor59);
  EXPECT_TRUE(answers.empty());
}

// Each answer is timed at the end of its own clock-in, not at the end of the
// write: the bridge sends it back while the rest is still clocked out.
TEST(Mpsse, AnswersAreTimedWhenTheyAreClockedIn) {
  I2cBus bus;
  Mpsse mpsse(bus);
  Bytes answers;
  std::vector<double> times;
  // Divisor 15 (375 kHz); 8 clocks out, 8 in, 8 out, 8 in, 16 out.
  const double total = mpsse.execute(Bytes{0x86, 0x0F, 0x00, 0x13, 0x07, 0xFF, 0x26, 0x07, 0x13,
                                           0x07, 0xFF, 0x26, 0x07, 0x13, 0x07, 0xFF, 0x13, 0x07,
                                           0xFF},
                                     answers, times);
  EXPECT_EQ(answers.size(), 2u);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_DOUBLE_EQ(times[0], 16.0 / 375e3);
  EXPECT_DOUBLE_EQ(times[1], 32.0 / 375e3);
  EXPECT_DOUBLE_EQ(total, 48.0 / 375e3);
}

// A chip that records when it was read.
class ClockedChip : public I2cTarget {
 public:
  void writeByte(std::uint8_t, std::uint8_t, double t) override { times.push_back(t); }
  std::uint8_t readByte(std::uint8_t, double t) override {
    times.push_back(t);
    return 0x42;
  }
  std::vector<double> times;
};

TEST(Mpsse, ChipsSeeBusTimeAdvance) {
  ClockedChip chip;
  I2cBus bus;
  bus.attach(0xC8, chip);
  Mpsse mpsse(bus);
  Bytes stream{0x86, 0x0F, 0x00};
  orv::FrameBuffer frame(stream, stream.size());
  orv::BufferTrame(frame, Bytes{0xC8, 0x01});
  orv::BufferTrameSilence(frame, 100);
  orv::BufferADC(0, frame, 1);
  stream.resize(frame.position());
  Bytes answers;
  mpsse.execute(stream, answers);
  ASSERT_EQ(chip.times.size(), 2u);
  // The silence of 100 idle groups lies between the write and the read.
  EXPECT_GT(chip.times[1] - chip.times[0], 800.0 / 375e3);
  EXPECT_LT(chip.times[1], mpsse.time());
  EXPECT_THAT(answers, ElementsAre(0x42));
}

TEST(I2cBus, AttachRefusesOddAndTakenAddresses) {
  ClockedChip a, b;
  I2cBus bus;
  EXPECT_THROW(bus.attach(0xA1, a), std::invalid_argument);
  bus.attach(0xA0, a);
  EXPECT_THROW(bus.attach(0xA0, b), std::invalid_argument);
}

}  // namespace
}  // namespace sim
