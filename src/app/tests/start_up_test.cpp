// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's refusals: a resource file that is missing or damaged ends the
// program with the run-time's negative code and a message naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/callbacks.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"

namespace orv {
namespace {

// Runs RunApplication in a temporary project directory prepared to make start-up fail, and checks
// the exit code and what the user is told. The fixture leaves the directory empty, and a test adds
// the resource file it needs, damaged or whole, before the run. Resource file errors are read from
// the captured stderr, the absent module's message from the scripted dialog host.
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
  // Start-up gives up before anything is written to the module.
  EXPECT_TRUE(driver.writes().empty());
}

TEST_F(StartUpRefusal, DamagedResourceFileEndsWithANegativeCodeAndSaysWhy) {
  // The text breaks off inside the panels array, so it cannot be parsed. The temporary stream
  // closes at the end of this statement, which puts the text on disk before the run.
  std::ofstream(dir / "orv7300.uir") << "{\"format\": \"orv7300-uir\", \"panels\": [";
  ::testing::internal::CaptureStderr();
  const int code = RunApplication(ctx);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(code, 0);
  EXPECT_NE(said.find("orv7300.uir"), std::string::npos) << said;
  EXPECT_NE(said.find("JSON"), std::string::npos) << said;
}

// Without a module the message stands over the splash alone: the main
// window is never shown half made behind it.
TEST_F(StartUpRefusal, WithoutAModuleTheMainWindowNeverShows) {
  // The intact resource file lies beside the test's executable, wherever the test is started from.
  const auto programDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::copy_file(programDir / "orv7300.uir", dir / "orv7300.uir");
  auto dialogs = std::make_shared<uir::ScriptedDialogHost>();
  ui.SetDialogHost(dialogs);
  std::vector<std::string> shownWithMessage;
  // Looks at the model at each reported change, so a main window shown briefly and hidden again
  // would be caught too.
  ui.SetChangeListener([&] {
    ui.Read([&](const uir::Model& m) {
      for (const auto& [handle, panel] : m.panels)
        if (panel.visible && panel.constName == "MAIN") shownWithMessage.push_back("main shown");
    });
  });
  // An absent module ends the run with 0, unlike a bad resource file, which gives a negative code.
  EXPECT_EQ(RunApplication(ctx), 0);
  // The listener refers to a local of this test, while ui belongs to the fixture and lives longer.
  ui.SetChangeListener({});
  EXPECT_TRUE(shownWithMessage.empty());
  const auto asked = dialogs->Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.back().message.find("USB"), std::string::npos) << asked.back().message;
}

}  // namespace
}  // namespace orv
