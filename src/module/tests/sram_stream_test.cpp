// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/sram_stream.h"

#include <gtest/gtest.h>

#include "module/chip_addresses.h"
#include "module/tests/i2c_decode.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the load stream, decodes it through the simulated bridge and returns each frame as its
// address followed by its data bytes. The tests therefore check what reaches the bus, not the
// bridge commands. The length is checked here as well, so both tests cover the declared stream
// size.
std::vector<Bytes> FramesOf(const ModuleData& module) {
  Bytes stream;
  FrameBuffer frame(stream, 0);
  BufferSRAM(frame, module);
  EXPECT_EQ(frame.position(), kSRAMStreamBytes);
  std::vector<Bytes> frames;
  for (const auto& t : test::DecodeI2c({stream.data(), frame.position()}))
    frames.push_back(test::Written(t));
  return frames;
}

TEST(BufferSRAM, ZeroTableLoadsBetweenTheRegisterTwoFrames) {
  ModuleData module;
  module.AddrFPGA = kAddrFPGA;
  module.MotFPGA = kMotFPGADepart;
  const std::vector<Bytes> frames = FramesOf(module);
  ASSERT_EQ(frames.size(), 1028u);
  EXPECT_EQ(frames[0], (Bytes{0x40, 0x06, 0x00, 0x00}));
  EXPECT_EQ(frames[1], (Bytes{0xB4, 0x42}));
  // Frames 2 to 1025 are the table words, after the direction write and the load-bit write.
  for (std::size_t i = 2; i < 1026; ++i) EXPECT_EQ(frames[i], (Bytes{0x40, 0x02, 0x00, 0x00}));
  EXPECT_EQ(frames[1026], (Bytes{0xB4, 0x02}));
  EXPECT_EQ(frames[1027], (Bytes{0x40, 0x06, 0xFF, 0xFF}));
}

TEST(BufferSRAM, WordsGoLowByteFirstInTableOrder) {
  ModuleData module;
  module.AddrFPGA = kAddrFPGA;
  // The load bit is added to the value held: 0x09 | 0x40 = 0x49, and the closing frame returns to
  // 0x09.
  module.MotFPGA = {0xF0, 0x4C, 0x09, 0x00};  // ramp bits set by a calibration
  // Unequal high and low bytes show a swapped order: word 1 is 61 + 256 = 0x013D and goes out as
  // 3D 01.
  for (std::size_t i = 0; i < module.tabCalib.size(); ++i)
    module.tabCalib[i] = static_cast<std::uint16_t>(i * 61 + 0x0100);
  const std::vector<Bytes> frames = FramesOf(module);
  ASSERT_EQ(frames.size(), 1028u);
  EXPECT_EQ(frames[1], (Bytes{0xB4, 0x49}));
  EXPECT_EQ(frames[2], (Bytes{0x40, 0x02, 0x00, 0x01}));
  EXPECT_EQ(frames[3], (Bytes{0x40, 0x02, 0x3D, 0x01}));
  EXPECT_EQ(frames[1025], (Bytes{0x40, 0x02, 0xC3, 0xF4}));  // 1023 * 61 + 256 = 0xF4C3
  EXPECT_EQ(frames[1026], (Bytes{0xB4, 0x09}));
}

}  // namespace
}  // namespace orv
