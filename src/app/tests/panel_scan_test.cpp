// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_scan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Feeds PanelScan made-up resize and close events and checks what it leaves in the panel and in
// the Instrument. The fixture loads the real MAIN panel, with a scripted dialog host in the
// operator's place, so an answer has to be queued before the call that asks for it. The resize
// tests read the new geometry back from the runtime. The quit tests set the run flags as if a scan
// were going on and compare them after the answer.
class PanelScanTest : public ::testing::Test {
 protected:
  PanelScanTest() : dialogs(std::make_shared<uir::ScriptedDialogHost>()), ctx{in, ui, driver} {
    ui.SetDialogHost(dialogs);
    DeclareCallbackNames(ui.Callbacks());
    main = ui.LoadPanel(0, "orv7300.uir", MAIN);
    in.app.Panel[MAIN] = main;
  }

  int graph(uir::CtrlAttr attr) {
    int v = 0;
    ui.GetCtrlAttribute(main, MAIN_GRAPH, attr, v);
    return v;
  }
  int handleTop() {
    int v = 0;
    ui.GetCtrlAttribute(main, MAIN_MEMOFFSET, uir::CtrlAttr::Top, v);
    return v;
  }
  // PanelScan gets no size in its arguments, so both attributes must be set before the event is
  // passed on by hand.
  void resize(int w, int h) {
    ui.SetPanelAttribute(main, uir::PanelAttr::Width, w);
    ui.SetPanelAttribute(main, uir::PanelAttr::Height, h);
    PanelScan(ctx, main, uir::EVENT_PANEL_SIZE, nullptr, 0, 0);
  }

  std::shared_ptr<uir::ScriptedDialogHost> dialogs;
  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  // Declared after the three objects it is built from, so they exist before it and outlive it.
  Context ctx;
  int main = 0;
};

TEST_F(PanelScanTest, ResourceFileLoads) {
  ASSERT_GT(main, 0) << ui.LastLoadError();
}

TEST_F(PanelScanTest, TooSmallWindowSnapsBackAndGraphFollows) {
  resize(200, 150);
  int w = 0, h = 0;
  ui.GetPanelAttribute(main, uir::PanelAttr::Width, w);
  ui.GetPanelAttribute(main, uir::PanelAttr::Height, h);
  EXPECT_EQ(w, 240);
  EXPECT_EQ(h, 220);
  // The graph follows the corrected size, not the requested one: 240 + 6 wide and 220 - 140 high.
  EXPECT_EQ(graph(uir::CtrlAttr::Width), 246);
  EXPECT_EQ(graph(uir::CtrlAttr::Height), 80);
  int width = 0;
  ui.GetCtrlAttribute(main, MAIN_TOPBAR, uir::CtrlAttr::Width, width);
  EXPECT_EQ(width, 240);
}

TEST_F(PanelScanTest, MemoryHandleMovesInProportionToTheGraph) {
  ui.SetCtrlAttribute(main, MAIN_GRAPH, uir::CtrlAttr::Height, 313);
  ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, uir::CtrlAttr::Top, 285);
  // The graph grows from 313 to 613 - 140 = 473, that is by 160. The handle started about half way
  // down it and so moves by half of that, from 285 to 365.
  resize(640, 613);
  EXPECT_EQ(graph(uir::CtrlAttr::Height), 473);
  EXPECT_EQ(handleTop(), 365);
}

TEST_F(PanelScanTest, MemoryHandleStaysAboveTheBottomBound) {
  ui.SetCtrlAttribute(main, MAIN_GRAPH, uir::CtrlAttr::Height, 313);
  ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, uir::CtrlAttr::Top, 440);
  // Scaled as in the test before, 440 would land near 599, past the bound of 613 - 38 = 575, so
  // the bound decides.
  resize(640, 613);
  EXPECT_EQ(handleTop(), 613 - 38);
}

TEST_F(PanelScanTest, QuitAnsweredNoKeepsEverythingRunning) {
  in.flags.ScanEnCours = 2;
  in.settings.RunStop = 1;
  dialogs->AnswerGeneric(uir::ScriptedDialogHost::Key::Escape);
  PanelScan(ctx, main, uir::EVENT_CLOSE, nullptr, 0, 0);

  const auto requests = dialogs->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& popup = requests[0].generic;
  EXPECT_EQ(popup.title, "Quit");
  EXPECT_EQ(popup.message, "Are you sure you want to quit ORV7300 ?\n");
  EXPECT_EQ(popup.buttons[0], "Yes");
  EXPECT_EQ(popup.buttons[1], "No");
  EXPECT_EQ(popup.buttons[2], "");
  // Button numbers count from 1 while the array counts from 0: Enter picks 1, "Yes", and Escape
  // picks 2, "No".
  EXPECT_EQ(popup.activeButton, 1);
  EXPECT_EQ(popup.enterButton, 1);
  EXPECT_EQ(popup.escapeButton, 2);
  EXPECT_EQ(in.flags.ScanEnCours, 2);
  EXPECT_EQ(in.settings.RunStop, 1);
}

// The worker stands in for the acquisition thread at its two waits.
TEST_F(PanelScanTest, QuitAnsweredYesReleasesAWaitingWorker) {
  for (const bool waitsForQuasiPeak : {false, true}) {
    in.flags.ScanEnCours = waitsForQuasiPeak ? 12 : 2;
    in.settings.RunStop = waitsForQuasiPeak ? 0 : 1;
    in.flags.RunQPeak = 0;
    int pool = 0;
    ui.CmtNewThreadPool(1, pool);
    in.flags.poolHandle = pool;
    std::atomic<bool> waiting{false};
    ui.CmtScheduleThreadPoolFunction(pool, [this, &waiting] {
      waiting = true;
      // With RunStop at 1 the first pass waits for a stop; with RunStop at 0 the second waits for
      // RunQPeak. Clearing ScanEnCours ends both.
      while (in.flags.ScanEnCours != 0 && (in.settings.RunStop != 0 || in.flags.RunQPeak == 0)) {
        std::this_thread::yield();
      }
      return 0;
    });
    while (!waiting) std::this_thread::yield();

    dialogs->AnswerGeneric(uir::ScriptedDialogHost::Key::Enter);
    PanelScan(ctx, main, uir::EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(in.flags.ScanEnCours, 0);
    EXPECT_EQ(in.settings.RunStop, 0);
    EXPECT_EQ(in.flags.RunQPeak, 1);
    EXPECT_EQ(in.flags.poolHandle, 0);
  }
}

TEST_F(PanelScanTest, QuitConfirmationSpeaksTheCurrentLanguage) {
  in.app.langue = 3;
  dialogs->AnswerGeneric(uir::ScriptedDialogHost::Key::Escape);
  PanelScan(ctx, main, uir::EVENT_CLOSE, nullptr, 0, 0);
  const auto popup = dialogs->Requests().at(0).generic;
  EXPECT_EQ(popup.buttons[0], "Si");
  EXPECT_EQ(popup.buttons[1], "No");
}

}  // namespace
}  // namespace orv
