// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/traffic_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "link/eeprom_stream.h"
#include "platform/bridge/sim_driver.h"
#include "platform/bridge/sim_environment.h"
#include "sim/core/eeprom.h"

namespace bridge {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Checks the capture text both through a SimDriver, which records its calls in the file named in
// its options, and on a TrafficCapture used directly. The fixture gives each test its own scratch
// path and deletes the directory afterwards; the tests make traffic and read the file back line by
// line. The last test covers how the capture path gets into the options from an environment
// variable.
std::vector<std::string> lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes running at the same time out
    // of each other's directories.
    dir = std::filesystem::temp_directory_path() /
          ("orv_capture_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    path = dir / "traffic.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir, path;
};

// The temporary stream is closed before the driver opens the file, so finding "earlier line" still
// first shows that capturing appends and does not truncate.
TEST_F(CaptureTest, OneLinePerDriverCallInTheAgreedForm) {
  { std::ofstream(path) << "earlier line\n"; }
  sim::I2cBus bus;
  sim::Eeprom eeprom;
  bus.attach(sim::Eeprom::kWriteAddress, eeprom);
  SimOptions options;
  options.capturePath = path;
  SimDriver driver(bus, options);

  std::array<std::array<char, kDescriptionBytes>, kMaxListedChannels> storage{};
  std::array<char*, kMaxListedChannels> buffers;
  // The driver gets plain char pointers, so storage has to stay alive as long as buffers is used;
  // openEx below reads the name back from buffers[0].
  for (std::size_t i = 0; i < buffers.size(); ++i) buffers[i] = storage[i].data();
  std::uint32_t count = 0, done = 0;
  Handle handle = 0;
  driver.listDevices(buffers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION);
  driver.openEx(buffers[0], FT_OPEN_BY_DESCRIPTION, handle);
  driver.setLatencyTimer(handle, 2);
  driver.setTimeouts(handle, 5000, 2000);
  driver.setBitMode(handle, 0x00, 0x00);
  driver.setBitMode(handle, 0x00, 0x02);
  const std::vector<std::uint8_t> setup{0x80, 0x03, 0x03, 0x82, 0x0F, 0x0F, 0x86, 0x0F, 0x00, 0x85};
  driver.write(handle, setup, done);
  std::vector<std::uint8_t> stream;
  orv::FrameBuffer frame(stream, 0);
  orv::BufferLectureE2prom(frame, 0);
  driver.write(handle, stream, done);
  std::array<std::uint8_t, 1> answer{};
  driver.read(handle, answer, done);
  driver.close(handle);

  // The driver is still in scope here, so this read relies on each line reaching the file when it
  // is written and not when the stream closes.
  const auto captured = lines(path);
  ASSERT_EQ(captured.size(), 11u);
  EXPECT_THAT(
      std::vector(captured.begin(), captured.begin() + 8),
      ElementsAre("earlier line", "FT_ListDevices 0x20000002", "FT_OpenEx \"Dual RS232 A\" 2",
                  "FT_SetLatencyTimer 2", "FT_SetTimeouts 5000 2000", "FT_SetBitMode 00 00",
                  "FT_SetBitMode 00 02", "FT_Write 80 03 03 82 0F 0F 86 0F 00 85"));
  EXPECT_THAT(captured[8], StartsWith("FT_Write 80 03 03 80 01 03 80 00 03 13 07 A0 "));
  // Each byte takes three characters, a space and two digits, so 8 + 3 * 92 = 284 characters means
  // 92 bytes were sent without spelling them all out.
  EXPECT_EQ(captured[8].size(), std::string("FT_Write").size() + 3 * 92);
  EXPECT_EQ(captured[9], "FT_Read 1 55");
  EXPECT_EQ(captured[10], "FT_Close");
}

TEST_F(CaptureTest, ShortReadListsOnlyTheBytesAnswered) {
  TrafficCapture capture(path);
  const std::vector<std::uint8_t> two{0x0A, 0xFF};
  capture.read(32, two);
  // An empty answer must leave the line ending at the count, with no trailing space.
  capture.read(4, {});
  EXPECT_THAT(lines(path), ElementsAre("FT_Read 32 0A FF", "FT_Read 4"));
}

TEST_F(CaptureTest, DesktopOptionsTakeTheCaptureFileFromTheEnvironment) {
  ::setenv(kCaptureVariable, path.c_str(), 1);
  const SimOptions withCapture = desktopSimOptions();
  ::unsetenv(kCaptureVariable);
  // The variable is unset by now, so this second call must give an empty path; withCapture keeps
  // the path it was given earlier.
  const SimOptions without = desktopSimOptions();
  EXPECT_EQ(withCapture.capturePath, path);
  EXPECT_TRUE(without.capturePath.empty());
  EXPECT_EQ(without.pacing, SimPacing::BusTime);
}

}  // namespace
}  // namespace bridge
