// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's refusals: a resource file that is missing or damaged ends the
// program with the run-time's negative code and a message naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/callbacks.h"
#include "platform/uir/runtime.h"
#include "testing/recording_driver.h"

namespace orv {
namespace {

class StartUpRefusal : public ::testing::Test {
 protected:
  StartUpRefusal() : ctx{in, ui, driver} {
    dir = std::filesystem::temp_directory_path() /
          ("orv-start-up-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    ui.SetProjectDir(dir);
    ui.SetSleeper([](double) {});
    BindCallbacks(ctx);
  }
  ~StartUpRefusal() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
};

TEST_F(StartUpRefusal, MissingResourceFileEndsWithANegativeCodeAndSaysWhich) {
  ::testing::internal::CaptureStderr();
  const int code = RunApplication(ctx);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(code, 0);
  EXPECT_NE(said.find("orv7300.uir"), std::string::npos) << said;
  EXPECT_TRUE(driver.writes().empty());
}

TEST_F(StartUpRefusal, DamagedResourceFileEndsWithANegativeCodeAndSaysWhy) {
  std::ofstream(dir / "orv7300.uir") << "{\"format\": \"orv7300-uir\", \"panels\": [";
  ::testing::internal::CaptureStderr();
  const int code = RunApplication(ctx);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(code, 0);
  EXPECT_NE(said.find("orv7300.uir"), std::string::npos) << said;
  EXPECT_NE(said.find("JSON"), std::string::npos) << said;
}

}  // namespace
}  // namespace orv
