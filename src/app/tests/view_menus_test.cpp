// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/image_content.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Exercises the waterfall and image menu items, the settings kept between runs, and the text and
// content that go into a saved picture. The fixture stands in for the desktop by filling the
// frontEnd hooks: shown records the calls to open or close the window, and the image test adds its
// own writer. File dialogs are answered from a queue in the scripted host, which also keeps the
// messages for checking. Settings files go to a temporary directory named after the test.
class ViewMenus : public ::testing::Test {
 protected:
  ViewMenus() : ctx{in, ui, driver} {
    ui.SetDialogHost(dialogs);
    DeclareCallbackNames(ui.Callbacks());
    BindViewMenus(ctx);
    in.app.Panel[MAIN] = ui.LoadPanel(0, "orv7300.uir", MAIN);
    in.app.menu = ui.GetPanelMenuBar(in.app.Panel[MAIN]);
    dir = std::filesystem::temp_directory_path() /
          ("orv-views-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    // The waterfall's settings file is placed from this path, so setting it keeps the test's files
    // inside dir.
    in.app.rep_ini = (dir / "orv7300.ini").string();
    in.views.frontEnd.showWaterfall = [this](bool open) { shown.push_back(open); };
  }
  ~ViewMenus() override { std::filesystem::remove_all(dir); }

  int Checked(int item) {
    // Starts at -1 so that a failed read is not taken for an unchecked item.
    int checked = -1;
    ui.GetMenuBarAttribute(in.app.menu, item, uir::MenuAttr::Checked, checked);
    return checked;
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  std::filesystem::path dir;
  std::vector<bool> shown;
};

TEST_F(ViewMenus, TheWaterfallItemOpensAndClosesTheWindowWithItsCheckMark) {
  ASSERT_GT(in.app.Panel[MAIN], 0) << ui.LastLoadError();
  // The first switch goes through the menu and the bound callback name, the second calls the
  // procedure directly; both must toggle the same state.
  ui.OperatorChooseMenuItem(in.app.menu, MAINMENU_OPTIONS_WATERFALL);
  ui.ProcessSystemEvents();
  EXPECT_TRUE(in.views.waterfallWindow.open);
  EXPECT_EQ(Checked(MAINMENU_OPTIONS_WATERFALL), 1);
  MenuWaterfall(ctx, in.app.menu, MAINMENU_OPTIONS_WATERFALL, nullptr, in.app.Panel[MAIN]);
  EXPECT_FALSE(in.views.waterfallWindow.open);
  EXPECT_EQ(Checked(MAINMENU_OPTIONS_WATERFALL), 0);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(ViewMenus, SettingsComeBackAtTheNextStart) {
  // Set directly and not through SetWaterfallOpen, so up to the load nothing has called a hook or
  // touched the check mark.
  in.views.waterfallWindow = {true, 640, 280, 350};
  SaveViewSettings(ctx);

  // A second Instrument plays the next start: it shares the settings path and the menu with the
  // first but none of its state.
  Instrument next;
  Context nextCtx{next, ui, driver};
  next.app.rep_ini = in.app.rep_ini;
  next.app.menu = in.app.menu;
  std::vector<bool> reopened;
  next.views.frontEnd.showWaterfall = [&](bool open) { reopened.push_back(open); };
  LoadViewSettings(nextCtx);
  EXPECT_EQ(next.views.waterfallWindow, (screen::WaterfallWindowState{true, 640, 280, 350}));
  // The last number, 350, is the count of rows and must reach the history as well as the window's
  // state.
  EXPECT_EQ(next.views.waterfall.capacity(), 350);
  EXPECT_EQ(reopened, std::vector<bool>{true});
  EXPECT_EQ(Checked(MAINMENU_OPTIONS_WATERFALL), 1);
}

TEST_F(ViewMenus, SettingsThatCannotBeSavedAreSaidWithTheFileName) {
  // A directory where the file goes: the rename into place is refused.
  const std::filesystem::path file = dir / "orv7300-waterfall.ini";
  // Creating the inner directory also creates one under the settings file's own name, and a file
  // cannot be renamed over that.
  std::filesystem::create_directories(file / "in-the-way");
  SaveViewSettings(ctx);
  std::vector<std::string> messages;
  for (const auto& r : dialogs->Requests())
    if (r.kind == "message") messages.push_back(r.title + "|" + r.message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Error|"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(file.string()), std::string::npos) << messages[0];
}

TEST_F(ViewMenus, SaveImageWritesThroughTheDesktopAndShowsWhyItFailed) {
  std::vector<std::string> written;
  in.views.frontEnd.writeImage = [&](const std::string& path, std::string& error) {
    // The writer succeeds at its first call and fails at its second, yet fills in a reason both
    // times. The single message expected below shows that the reason of a successful call is
    // ignored.
    written.push_back(path);
    error = "disk full";
    return written.size() == 1;
  };
  // The answers are used up in order: a name without extension, one with .svg, and a cancel.
  dialogs->AnswerFile({uir::VAL_NEW_FILE_SELECTED, (dir / "graph").string()});
  dialogs->AnswerFile({uir::VAL_NEW_FILE_SELECTED, (dir / "graph.svg").string()});
  dialogs->AnswerFile({uir::VAL_NO_FILE_SELECTED, ""});
  for (int k = 0; k < 3; ++k) MenuImage(ctx, in.app.menu, MAINMENU_FILE_SAVEIMAGE, nullptr, 0);

  // A name without extension is a PNG; cancelling writes nothing.
  EXPECT_EQ(written,
            (std::vector<std::string>{(dir / "graph.png").string(), (dir / "graph.svg").string()}));
  std::vector<std::string> messages;
  for (const auto& r : dialogs->Requests())
    if (r.kind == "message") messages.push_back(r.title + "|" + r.message);
  EXPECT_EQ(messages, std::vector<std::string>{"Error|The image could not be saved:\ndisk full"});
}

TEST_F(ViewMenus, SettingsLineNamesEverySettingInItsUnit) {
  // Start and stop lie half the span either side of the centre: 433.92 - 5 = 428.92 and 433.92 + 5
  // = 438.92.
  in.settings.Freq = 433.92;
  in.settings.Span = 10;
  in.settings.FiltreA = 1;
  in.settings.FiltreV = 2;
  in.settings.Sweep = 3;
  // With dB at 1 the level is given in dBµV, 107 above the dBm figure: -20 + 107 = 87. With dB at
  // 0 it stays -20 dBm.
  in.settings.RefdB = -20.0;
  in.settings.dB = 1;
  // A CoefMoy of 3 reads as an average of 8, and 0 as off.
  in.settings.CoefMoy = 3;
  in.flags.ScanEnCours = 12;
  std::tm when{};
  // A tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 15;
  when.tm_hour = 9;
  when.tm_min = 30;
  when.tm_sec = 5;
  EXPECT_EQ(SettingsLine(in, when),
            "Start 428.92 MHz  Center 433.92 MHz  Stop 438.92 MHz  Span 10 MHz  RBW 120kHz  "
            "VBW 10kHz  Sweep 200ms  Ref 87 dBµV  Det Q-Peak  Avg 8  2026-12-15 09:30:05");
  in.settings.CoefMoy = 0;
  in.settings.dB = 0;
  in.flags.ScanEnCours = 2;
  EXPECT_NE(SettingsLine(in, when).find("Ref -20 dBm  Det Peak  Avg off"), std::string::npos);
  // The picture speaks the operator's language like the screen.
  in.app.langue = 2;
  EXPECT_EQ(SettingsLine(in, when),
            "Start 428.92 MHz  Mitte 433.92 MHz  Stopp 438.92 MHz  Span 10 MHz  Auflöse-BW 120kHz  "
            "Video-BW 10kHz  Sweepzeit 200ms  Ref. -20 dBm  Det. Peak  Mittelw. aus  "
            "2026-12-15 09:30:05");
}

TEST_F(ViewMenus, ImageContentTakesTheReadoutsAndTheWaterfallOnlyWhenOpen) {
  const int main = in.app.Panel[MAIN];
  ui.SetCtrlVal(main, MAIN_MAXFREQ, 436.0);
  ui.SetCtrlVal(main, MAIN_MAXLEVEL, -30.0);
  in.display.etatCurs = 1;
  // The control's text begins with a space of its own, hence the two spaces after "Curseur 2"
  // below.
  ui.SetCtrlVal(main, MAIN_CURSOR2FREQ, " 430.00 MHz");
  screen::ImageContent c = ImageContentOf(ctx, 0);
  ASSERT_EQ(c.readouts.size(), 5u);
  EXPECT_EQ(c.readouts[0], "Max 436.00 MHz  -30.0 dBm");
  EXPECT_NE(c.readouts[2].find(" 430.00 MHz"), std::string::npos);
  EXPECT_EQ(c.waterfall, nullptr);
  EXPECT_TRUE(c.peaks.empty());
  in.views.waterfallWindow.open = true;
  // The content points at the live history and does not copy it, so the Instrument must outlive
  // the content.
  EXPECT_EQ(ImageContentOf(ctx, 0).waterfall, &in.views.waterfall);
  in.app.langue = 0;
  c = ImageContentOf(ctx, 0);
  ASSERT_EQ(c.readouts.size(), 5u);
  EXPECT_EQ(c.readouts[2].rfind("Curseur 2  430.00 MHz", 0), 0u) << c.readouts[2];
  EXPECT_EQ(c.readouts[4].rfind("Écart ", 0), 0u) << c.readouts[4];
}

}  // namespace
}  // namespace orv
