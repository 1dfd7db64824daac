// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's recording on the simulated module through the run-time
// model: the Record dialog in the operator's language, a recording started
// from it with its indicator and menu items, stopped from the menu, and the
// failures said in a message while the dialog stays.

#include "ui/recording/record_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/uir/scripted_dialog_host.h"
#include "recording/recording_reader.h"
#include "sweep/acquisition/tests/ramp_station.h"
#include "uir_constants.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Runs RecordMenu on a simulated station with a working recording slot and a scripted host for the
// dialogs. Choose and Press fetch the callbacks from the run-time's registry, so the binding is
// tested along with the handlers, and the outcome is read back from panels, menu items, messages
// and the recorded file. The scratch directory carries the process id, which keeps test processes
// running side by side apart.
class RecordMenuTest : public ::testing::Test {
 protected:
  RecordMenuTest() : station(1, testing::Drive::Live), slot(station.in()), menu(station.ctx(), slot) {
    station.ui().SetDialogHost(dialogs);
    menu.Bind();
    dir = fs::temp_directory_path() / ("orv_record_menu_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  // The slot is stopped first, so that no recording is still writing in the directory when it is
  // removed.
  ~RecordMenuTest() override {
    slot.Stop();
    fs::remove_all(dir);
  }

  uir::Runtime& ui() { return station.ui(); }
  int Dialog() { return station.in().app.Panel[RECORD]; }
  int Main() { return station.in().app.Panel[MAIN]; }
  // Calls the callback directly, so the item's dimming does not hold the choice back; tests check
  // that separately with Dimmed.
  void Choose(int item) {
    ui().Callbacks().Menu("MenuRecord")(station.in().app.menu, item, nullptr, Main());
  }
  void Press(int button) {
    ui().Callbacks().Control("PanelRecord")(Dialog(), button, uir::EVENT_COMMIT, nullptr, 0, 0);
  }
  bool Dimmed(int item) {
    int dimmed = 0;
    ui().GetMenuBarAttribute(station.in().app.menu, item, uir::MenuAttr::Dimmed, dimmed);
    return dimmed != 0;
  }
  std::string Text(int panel, int control) {
    std::string text;
    ui().GetCtrlVal(panel, control, text);
    return text;
  }
  std::string Label(int panel, int control) {
    std::string text;
    ui().GetCtrlAttribute(panel, control, uir::CtrlAttr::LabelText, text);
    return text;
  }
  bool Visible(int control) {
    int visible = 0;
    ui().GetCtrlAttribute(Main(), control, uir::CtrlAttr::Visible, visible);
    return visible != 0;
  }
  std::string LastMessage() {
    const auto requests = dialogs->Requests();
    return requests.empty() ? std::string() : requests.back().message;
  }

  // The order of declaration matters: slot and menu are constructed from station, and menu also
  // refers to slot, so it comes after both.
  testing::RampStation station;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  recording::RecordingSlot slot;
  RecordMenu menu;
  fs::path dir;
};

TEST_F(RecordMenuTest, RecordsFromTheDialogShowsTheIndicatorAndStopsFromTheMenu) {
  ASSERT_TRUE(station.up());
  station.in().app.langue = 2;  // German
  EXPECT_FALSE(Dimmed(MAINMENU_FILE_RECORD));
  Choose(MAINMENU_FILE_RECORD);
  ASSERT_GT(Dialog(), 0);
  std::string title;
  ui().GetPanelAttribute(Dialog(), uir::PanelAttr::Title, title);
  EXPECT_EQ(title, "Sweeps aufzeichnen");
  EXPECT_EQ(Label(Dialog(), RECORD_START), "Aufzeichnen");
  int entries = 0;
  ui().GetNumListItems(Dialog(), RECORD_KEEP, entries);
  EXPECT_EQ(entries, 4);

  const fs::path file = dir / "band.orvrec";
  ui().SetCtrlVal(Dialog(), RECORD_TARGET, file.string());
  ui().SetCtrlVal(Dialog(), RECORD_STATION, std::string("Dach"));
  Press(RECORD_START);
  EXPECT_EQ(Dialog(), 0);
  EXPECT_TRUE(Dimmed(MAINMENU_FILE_RECORD));
  EXPECT_FALSE(Dimmed(MAINMENU_FILE_STOPRECORD));
  EXPECT_TRUE(Visible(MAIN_RECORDING));
  // Waits for three written sweeps, at most about 10 seconds (1000 times 10 ms), so a stalled
  // recording fails the test instead of hanging it.
  for (int wait = 0; wait < 1000 && slot.Now().status.written < 3; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  menu.Tick();
  const std::string shown = Text(Main(), MAIN_RECORDING);
  // The seconds are left open because the wait varies. A result of 0 from rfind at position 0
  // means that the text begins this way.
  EXPECT_EQ(shown.rfind("\u25CF AUFN 00:00:", 0), 0u) << shown;
  EXPECT_NE(shown.find(" MB  band.orvrec"), std::string::npos) << shown;

  Choose(MAINMENU_FILE_STOPRECORD);
  EXPECT_FALSE(Visible(MAIN_RECORDING));
  EXPECT_FALSE(Dimmed(MAINMENU_FILE_RECORD));
  EXPECT_TRUE(Dimmed(MAINMENU_FILE_STOPRECORD));
  std::string error;
  auto reader = recording::RecordingReader::Open(file, error);
  ASSERT_TRUE(reader) << error;
  // Three is a lower bound: more sweeps may be written between the wait and the stop.
  EXPECT_GE(reader->Count(), 3);
  EXPECT_EQ(reader->Info().station, "Dach");
}

TEST_F(RecordMenuTest, AFailureIsSaidAndTheDialogStaysToMendIt) {
  ASSERT_TRUE(station.up());
  Choose(MAINMENU_FILE_RECORD);
  Press(RECORD_START);  // nothing given
  EXPECT_EQ(LastMessage(), "Give a file or a database.");
  EXPECT_GT(Dialog(), 0);

  // The temporary stream closes the file at the end of the statement, so the target already exists
  // when Start is pressed.
  std::ofstream(dir / "taken.orvrec") << "x";
  ui().SetCtrlVal(Dialog(), RECORD_TARGET, (dir / "taken.orvrec").string());
  Press(RECORD_START);
  // The menu's own sentence comes first, then the slot's reason on a new line with the path
  // concerned.
  EXPECT_EQ(LastMessage(), "The recording could not start:\n" + (dir / "taken.orvrec").string() +
                               ": the file exists already");
  EXPECT_GT(Dialog(), 0);
  EXPECT_FALSE(slot.Now().recording);
  Press(RECORD_CANCEL);
  EXPECT_EQ(Dialog(), 0);
  EXPECT_FALSE(Visible(MAIN_RECORDING));
}

}  // namespace
}  // namespace orv
