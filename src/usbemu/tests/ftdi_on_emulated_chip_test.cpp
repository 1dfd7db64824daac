// SPDX-License-Identifier: GPL-3.0-or-later
// FtdiDriver over libftdi1 and libusb against the emulated FT2232 that
// orv7300-usbemu serves (see CMakeLists.txt): long answer streams on the
// chip's small answer buffer, and whole writes from two threads. Started
// without the launcher's preload, the program exits 77 (skipped).

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/eeprom_stream.h"
#include "link/frame_buffer.h"
#include "platform/bridge/ftdi_driver.h"
#include "platform/bridge/libftdi_usb.h"

namespace {

using namespace bridge;

constexpr int kSkipped = 77;

bool UnderEmulation() {
  const char* preload = std::getenv("LD_PRELOAD");
  return std::getenv("UMOCKDEV_DIR") != nullptr && preload != nullptr &&
         std::string(preload).find("umockdev") != std::string::npos;
}

// The channel opened and set up as the application sets it up.
class FtdiOnEmulatedChip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(driver.openEx("Dual RS232 A", FT_OPEN_BY_DESCRIPTION, handle), FT_OK);
    driver.setLatencyTimer(handle, 2);
    driver.setTimeouts(handle, 5000, 2000);
    driver.setBitMode(handle, 0x00, FT_BITMODE_RESET);
    driver.setBitMode(handle, 0x00, FT_BITMODE_MPSSE);
    const std::array<std::uint8_t, 10> setup{0x80, 0x03, 0x03, 0x82, 0x0F,
                                             0x0F, 0x86, 0x0F, 0x00, 0x85};
    std::uint32_t written = 0;
    ASSERT_EQ(driver.write(handle, setup, written), FT_OK);
  }
  void TearDown() override { driver.close(handle); }

  // `pages` reads of the EEPROM's first 32 bytes in one stream.
  static std::vector<std::uint8_t> PageReads(int pages) {
    std::vector<std::uint8_t> bytes;
    orv::FrameBuffer frame(bytes, 0);
    for (int i = 0; i < pages; ++i) orv::BufferLecturePageE2prom(frame, 0);
    bytes.resize(frame.position());
    return bytes;
  }

  FtdiDriver driver{std::make_unique<LibftdiUsb>()};
  Handle handle = 0;
};

// 6,400 answers through an answer buffer of 384 (FT2232D) or 4 KiB (FT2232H).
TEST_F(FtdiOnEmulatedChip, LongAnswerStreamsArriveWholeAndInOrder) {
  const std::vector<std::uint8_t> stream = PageReads(200);
  std::uint32_t count = 0;
  ASSERT_EQ(driver.write(handle, stream, count), FT_OK);
  EXPECT_EQ(count, stream.size());
  std::vector<std::uint8_t> answers(200 * orv::kEepromPageBytes);
  ASSERT_EQ(driver.read(handle, answers, count), FT_OK);
  ASSERT_EQ(count, answers.size());
  EXPECT_EQ(answers[0], 0x55) << "signature";
  for (std::size_t i = orv::kEepromPageBytes; i < answers.size(); ++i) {
    ASSERT_EQ(answers[i], answers[i % orv::kEepromPageBytes]) << "answer " << i;
  }
}

// A UI frame written while another thread writes a long stream lands before
// or after it: the stream reaches the engine in one piece.
TEST_F(FtdiOnEmulatedChip, AFrameSentDuringALongStreamNeverLandsInsideIt) {
  const char* capture = std::getenv("ORV7300_SIM_CAPTURE");
  if (capture == nullptr) GTEST_SKIP() << "run with ORV7300_SIM_CAPTURE set";
  std::ofstream(capture, std::ios::trunc);                  // the launcher appends from here on
  const std::vector<std::uint8_t> stream = PageReads(150);  // about 65 kB
  std::vector<std::uint8_t> frame;
  {
    orv::FrameBuffer single(frame, 0);
    orv::BufferLectureE2prom(single, 1);
    frame.resize(single.position());
  }
  std::thread acquisition([&] {
    std::uint32_t written = 0;
    driver.write(handle, stream, written);
  });
  for (int i = 0; i < 30; ++i) {
    std::uint32_t written = 0;
    driver.write(handle, frame, written);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  acquisition.join();
  std::vector<std::uint8_t> answers(150 * orv::kEepromPageBytes + 30);
  std::uint32_t received = 0;
  ASSERT_EQ(driver.read(handle, answers, received), FT_OK);
  EXPECT_EQ(received, answers.size());

  // Everything the engine took, as hex, must hold the stream contiguously.
  std::ifstream in(capture);
  std::string taken;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("FT_Write ", 0) == 0) taken += line.substr(9) + ' ';
  }
  std::string wanted;
  for (std::uint8_t b : stream) {
    static const char* hex = "0123456789ABCDEF";
    wanted += hex[b >> 4];
    wanted += hex[b & 15];
    wanted += ' ';
  }
  EXPECT_NE(taken.find(wanted), std::string::npos) << "a frame landed inside the stream";
}

}  // namespace

int main(int argc, char** argv) {
  if (!UnderEmulation()) {
    std::fprintf(stderr, "not under orv7300-usbemu: skipped\n");
    return kSkipped;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
