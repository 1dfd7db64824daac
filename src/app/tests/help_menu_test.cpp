#include "app/help_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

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
  Context ctx;
  std::vector<std::string> opened;
};

TEST_F(HelpMenu, ManualOfTheCurrentLanguageOpensWhenPresent) {
  in.app.langue = 2;
  const auto manual = ui.GetProjectDir() / "ORV7300_NF_Q51864B00_DE.pdf";
  std::ofstream(manual) << "%PDF-1.4\n";
  MenuAide(ctx, 0, MAINMENU_HELP_MANUAL, nullptr, 0);
  std::filesystem::remove(manual);
  EXPECT_EQ(opened, (std::vector<std::string>{manual.string()}));
}

TEST_F(HelpMenu, MissingManualOpensNothingAndSaysNothing) {
  in.app.langue = 4;
  MenuAide(ctx, 0, MAINMENU_HELP_MANUAL, nullptr, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpMenu, AboutBoxHidesTheSplashLineAndShowsTheVersion) {
  MenuAide(ctx, 0, MAINMENU_HELP_ABOUT, nullptr, 0);
  const int about = in.app.Panel[ABOUT];
  ASSERT_GT(about, 0) << ui.LastLoadError();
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

}  // namespace
}  // namespace orv
