// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Drives the help menu and the about box through their handlers and checks what would be opened or
// shown. The fixture replaces the document opener with one that records each target and reports
// success, so no viewer or browser starts. Tests set the language or the program directory where
// it matters, call a handler, then compare the recorded targets or read the box's controls back.
class HelpMenu : public ::testing::Test {
 protected:
  HelpMenu() : ctx{in, ui, driver} {
    ui.SetDialogHost(std::make_shared<uir::ScriptedDialogHost>());
    ui.SetDocumentOpener([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
    DeclareCallbackNames(ui.Callbacks());
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  // Refers to the three members above, so it has to stay declared after them.
  Context ctx;
  std::vector<std::string> opened;
};

// The program directory of an installed program is not the test's own:
// every manual is looked up there, in the current language.
TEST_F(HelpMenu, ManualOfEachLanguageOpensFromTheProgramDirectory) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "help_program_dir";
  std::filesystem::create_directories(dir);
  ui.SetProjectDir(dir);
  const std::vector<std::string> codes{"FR", "GB", "DE", "ES", "IT"};
  // Each temporary stream creates an empty file and closes it at once; only the paths are
  // compared, not the contents.
  for (const auto& code : codes) std::ofstream(dir / ("ORV7300_NF_Q51864B00_" + code + ".pdf"));
  // langue is an index in the order of codes, so 2 expects the DE manual.
  for (int langue = 0; langue < 5; ++langue) {
    in.app.langue = langue;
    MenuAide(ctx, 0, MAINMENU_HELP_MANUAL, nullptr, 0);
  }
  // Removed before the checks, so a failing assertion leaves no directory behind.
  std::filesystem::remove_all(dir);
  // Ends the test on a short list, since the loop below indexes opened by the positions in codes.
  ASSERT_EQ(opened.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(opened[i], (dir / ("ORV7300_NF_Q51864B00_" + codes[i] + ".pdf")).string());
  }
}

TEST_F(HelpMenu, MissingManualOpensNothingAndSaysNothing) {
  in.app.langue = 4;
  ui.SetProjectDir(std::filesystem::path(::testing::TempDir()) / "no_such_program_dir");
  MenuAide(ctx, 0, MAINMENU_HELP_MANUAL, nullptr, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpMenu, SupportPageIsFrenchOnlyForFrench) {
  ui.SetProjectDir("/opt/orv7300/share/orv7300");
  in.app.web.supportFrench = "https://orv7300.example/fr/support";
  for (int langue = 0; langue < 5; ++langue) {
    in.app.langue = langue;
    MenuAide(ctx, 0, MAINMENU_HELP_SUPPORT, nullptr, 0);
  }
  // Languages 1 to 4 share this page in the program directory; only 0 takes the configured
  // address.
  const std::string english = "/opt/orv7300/share/orv7300/support_GB.html";
  EXPECT_EQ(opened, (std::vector<std::string>{"https://orv7300.example/fr/support", english,
                                              english, english, english}));
}

TEST_F(HelpMenu, AboutWebLinkOpensTheHomePageAndTheBoxStaysOpen) {
  MenuAide(ctx, 0, MAINMENU_HELP_ABOUT, nullptr, 0);
  const int about = in.app.Panel[ABOUT];
  ASSERT_GT(about, 0) << ui.LastLoadError();
  ui.SetProjectDir("/usr/share/orv7300");
  Presentation(ctx, about, ABOUT_WEBLINK, uir::EVENT_COMMIT, nullptr, 0, 0);
  EXPECT_TRUE(opened.empty()) << "only a left click acts";
  Presentation(ctx, about, ABOUT_WEBLINK, uir::EVENT_LEFT_CLICK, nullptr, 0, 0);
  EXPECT_EQ(opened, (std::vector<std::string>{"/usr/share/orv7300/index.html"}));
  // The box counts as still open when its handle is kept and it is the top popup.
  EXPECT_EQ(in.app.Panel[ABOUT], about);
  EXPECT_TRUE(ui.Read(
      [about](const uir::Model& m) { return !m.popups.empty() && m.popups.back() == about; }));
}

TEST_F(HelpMenu, AboutBoxHidesTheSplashLineAndShowsTheVersion) {
  MenuAide(ctx, 0, MAINMENU_HELP_ABOUT, nullptr, 0);
  const int about = in.app.Panel[ABOUT];
  ASSERT_GT(about, 0) << ui.LastLoadError();
  // Starts at 1, so a read that leaves it untouched fails the check.
  int loadingVisible = 1;
  ui.GetCtrlAttribute(about, ABOUT_LOADING, uir::CtrlAttr::Visible, loadingVisible);
  EXPECT_EQ(loadingVisible, 0);
  std::string version;
  ui.GetCtrlVal(about, ABOUT_VERSION, version);
  EXPECT_EQ(version, "ORV7300 Version 1.4");
  const bool shownAsPopup = ui.Read(
      [about](const uir::Model& m) { return !m.popups.empty() && m.popups.back() == about; });
  EXPECT_TRUE(shownAsPopup);
}

// The date shown is the running program file's own (here the test binary).
TEST_F(HelpMenu, AboutBoxShowsTheDateOfTheProgramFile) {
  struct stat info {};
  ASSERT_EQ(::stat("/proc/self/exe", &info), 0);
  std::tm local{};
  ASSERT_NE(::localtime_r(&info.st_mtime, &local), nullptr);
  char expected[40];
  // tm_mon counts from 0 and tm_year from 1900: a month of 2 and a year of 124 print as 03 and
  // 2024.
  std::snprintf(expected, sizeof expected, "%02d/%02d/%d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900);
  MenuAide(ctx, 0, MAINMENU_HELP_ABOUT, nullptr, 0);
  std::string date;
  ui.GetCtrlVal(in.app.Panel[ABOUT], ABOUT_DATE, date);
  EXPECT_EQ(date, expected);
}

}  // namespace
}  // namespace orv
