// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/eeprom_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "sim/core/eeprom.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs encoded EEPROM read streams through a simulated MPSSE, bus and memory, then checks what
// went over the wire and what came back. Each test loads the memory, lets the encoder fill a
// stream and hands both to runOnEeprom, which returns a Decoded. The exact stream length is
// asserted before the stream is run.
struct Decoded {
  std::vector<sim::I2cTransaction> transactions;
  Bytes answers;
};

Decoded runOnEeprom(const Bytes& stream, sim::Eeprom& eeprom) {
  sim::I2cBus bus;
  bus.setRecording(true);
  bus.attach(sim::Eeprom::kWriteAddress, eeprom);
  sim::Mpsse mpsse(bus);
  Decoded out;
  mpsse.execute(stream, out.answers);
  out.transactions = bus.recorded();
  return out;
}

TEST(EepromStream, SingleByteReadUsesThirteenAddressBits) {
  sim::Eeprom eeprom;
  const Bytes marker{0x5A};
  eeprom.load(marker, 0x1234);
  // Both addresses must reach the same cell: 0x3234 & 0x1FFF = 0x1234, so the wire carries 0x12,
  // 0x34 either way.
  for (std::uint16_t address : {0x1234, 0x3234}) {
    Bytes stream;
    FrameBuffer frame(stream, 0);
    BufferLectureE2prom(frame, address);
    ASSERT_EQ(frame.position(), 92u);
    const Decoded d = runOnEeprom(stream, eeprom);
    ASSERT_EQ(d.transactions.size(), 2u) << address;
    EXPECT_EQ(d.transactions[0].address, 0xA0);
    EXPECT_THAT(d.transactions[0].written, ElementsAre(0x12, 0x34)) << address;
    EXPECT_EQ(d.transactions[1].address, 0xA1);
    EXPECT_THAT(d.answers, ElementsAre(0x5A)) << address;
  }
}

TEST(EepromStream, PageReadReturnsThirtyTwoBytesInOrder) {
  sim::Eeprom eeprom;
  Bytes page(32);
  // The values 100 to 131 are all different, so bytes out of order show.
  std::iota(page.begin(), page.end(), std::uint8_t{100});
  eeprom.load(page, 32);
  Bytes stream;
  FrameBuffer frame(stream, 0);
  BufferLecturePageE2prom(frame, 32);
  // The 31 bytes beyond a single read cost 11 stream bytes each: 92 + 31 * 11 = 433.
  ASSERT_EQ(frame.position(), 433u);
  const Decoded d = runOnEeprom(stream, eeprom);
  EXPECT_THAT(d.answers, ElementsAreArray(page));
  ASSERT_EQ(d.transactions.size(), 2u);
  EXPECT_THAT(d.transactions[0].written, ElementsAre(0x00, 0x20));
}

}  // namespace
}  // namespace orv
