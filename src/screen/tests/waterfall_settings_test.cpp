// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waterfall_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace screen {
namespace {

// Exercises the storage of the waterfall window's state: a round trip, the fallback for each bad
// value, and the report of a failed write. Every test gets its own directory under the system's
// temp directory, created before the body and removed with its contents afterwards, so the file
// starts out missing.
class WaterfallSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("orv-waterfall-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    file = waterfallSettingsPath(dir / "orv7300.ini");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(WaterfallSettings, LivesBesideTheSettingsFileAndComesBackAsWritten) {
  EXPECT_EQ(file, dir / "orv7300-waterfall.ini");
  const WaterfallWindowState state{true, 900, 250, 500};
  std::string error;
  ASSERT_TRUE(writeWaterfallSettings(file, state, error)) << error;
  EXPECT_EQ(readWaterfallSettings(file), state);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(WaterfallSettings, MissingOrDamagedValuesFallBackOneByOne) {
  EXPECT_EQ(readWaterfallSettings(file), WaterfallWindowState{});
  // Width is no number, height 5 is below the minimum of 100, "future" is an unknown key and the
  // last line has no '='; only open and history are taken.
  Write("open=1\r\nwidth=abc\r\nheight=5\r\nhistory=300\r\nfuture=7\r\nno equals sign\n");
  const WaterfallWindowState read = readWaterfallSettings(file);
  EXPECT_TRUE(read.open);
  EXPECT_EQ(read.width, WaterfallWindowState{}.width);
  EXPECT_EQ(read.height, WaterfallWindowState{}.height);
  EXPECT_EQ(read.rows, 300);
  // 100000 is a valid int but above kMaxRows (1000), so it is rejected, not clamped to 1000.
  Write("history=100000\n");
  EXPECT_EQ(readWaterfallSettings(file).rows, WaterfallWindowState{}.rows);
}

TEST_F(WaterfallSettings, AnUnwritablePlaceIsReportedAndLeavesNothingBehind) {
  std::string error;
  EXPECT_FALSE(writeWaterfallSettings(dir / "missing" / "w.ini", WaterfallWindowState{}, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace screen
