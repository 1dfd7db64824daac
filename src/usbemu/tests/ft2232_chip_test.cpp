// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/ft2232_chip.h"

#include <gtest/gtest.h>

#include <vector>

namespace usbemu {
namespace {

constexpr std::uint8_t kVendorOut = 0x40;
constexpr std::uint8_t kSetLatencyTimer = 0x09;
constexpr std::uint8_t kSetBitMode = 0x0B;
constexpr std::uint16_t kMpsse = 0x0200;
constexpr double kLatency = 0.016;

// An FT2232D in MPSSE mode with a 16 ms latency timer, given `reads`
// clock-in commands (one answer byte each) at time 0.
struct ChipWithAnswers {
  explicit ChipWithAnswers(int reads, bool sendImmediate) : chip(bus, ChipOptions{}) {
    chip.control(kVendorOut, kSetLatencyTimer, 16, 1, 0, 0.0);
    chip.control(kVendorOut, kSetBitMode, kMpsse, 1, 0, 0.0);
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < reads; ++i) stream.insert(stream.end(), {0x26, 0x07});
    if (sendImmediate) stream.push_back(0x87);
    EXPECT_EQ(chip.bulkOut(0, stream, 0.0), stream.size());
  }
  sim::I2cBus bus;
  Ft2232Chip chip;
};

// Less than a packet waits for the latency timer, unless the stream ends
// with a send-immediate (0x87), which releases it once the bus has clocked it.
TEST(Ft2232Chip, ShortAnswersWaitForTheLatencyTimerUnlessSentImmediately) {
  for (const bool sendImmediate : {false, true}) {
    SCOPED_TRACE(sendImmediate ? "with send-immediate" : "without");
    ChipWithAnswers c(1, sendImmediate);
    EXPECT_EQ(c.chip.inDueAt(0, 0.0) < kLatency, sendImmediate);
    std::vector<std::uint8_t> transfer;
    EXPECT_EQ(c.chip.bulkIn(0, 4096, 0.005, transfer), sendImmediate);
    if (!sendImmediate) {
      EXPECT_TRUE(c.chip.bulkIn(0, 4096, kLatency + 0.001, transfer));
    }
    EXPECT_EQ(transfer.size(), 3u) << "two status bytes and the answer";
  }
}

// Full packets join the transfer as soon as they are ready; the rest ends
// it when the latency timer runs out, in one transfer for the host.
TEST(Ft2232Chip, FullPacketsFillOneTransferThatAShortPacketEnds) {
  ChipWithAnswers c(100, false);
  std::vector<std::uint8_t> transfer;
  EXPECT_FALSE(c.chip.bulkIn(0, 4096, 0.005, transfer));
  EXPECT_EQ(transfer.size(), 64u) << "one full packet, 38 answers still in the chip";
  EXPECT_FALSE(c.chip.bulkIn(0, 4096, 0.005 + kLatency / 2, transfer));
  EXPECT_TRUE(c.chip.bulkIn(0, 4096, 0.005 + kLatency, transfer));
  EXPECT_EQ(transfer.size(), 64u + 2u + 38u);
}

}  // namespace
}  // namespace usbemu
