#include "usbemu/ft2232_chip.h"

#include <gtest/gtest.h>

#include <vector>

namespace usbemu {
namespace {

constexpr std::uint8_t kVendorOut = 0x40;
constexpr std::uint8_t kSetLatencyTimer = 0x09;
constexpr std::uint8_t kSetBitMode = 0x0B;
constexpr std::uint16_t kMpsse = 0x0200;

// One answer byte is less than a packet: it waits for the latency timer,
// unless the stream ends with a send-immediate (0x87), which releases it as
// soon as the bus has clocked it.
TEST(Ft2232Chip, ShortAnswersWaitForTheLatencyTimerUnlessSentImmediately) {
  for (const bool sendImmediate : {false, true}) {
    SCOPED_TRACE(sendImmediate ? "with send-immediate" : "without");
    sim::I2cBus bus;
    Ft2232Chip chip(bus, ChipOptions{});
    chip.control(kVendorOut, kSetLatencyTimer, 16, 1, 0, 0.0);
    chip.control(kVendorOut, kSetBitMode, kMpsse, 1, 0, 0.0);
    std::vector<std::uint8_t> stream{0x26, 0x07};  // clock one byte in
    if (sendImmediate) stream.push_back(0x87);
    ASSERT_EQ(chip.bulkOut(0, stream, 0.0), stream.size());

    EXPECT_EQ(chip.inDueAt(0, 0.0) < 0.016, sendImmediate);
    const auto early = chip.bulkIn(0, 4096, 0.005);
    ASSERT_EQ(early.has_value(), sendImmediate);
    const auto transfer = early ? early : chip.bulkIn(0, 4096, 0.017);
    ASSERT_TRUE(transfer.has_value());
    EXPECT_EQ(transfer->size(), 3u) << "two status bytes and the answer";
  }
}

}  // namespace
}  // namespace usbemu
