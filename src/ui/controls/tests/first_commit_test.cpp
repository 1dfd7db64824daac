// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own wiring against the simulated module: the first commit
// brings the module up and starts the one acquisition thread.

#include <gtest/gtest.h>

#include <memory>

#include "platform/bridge/sim_driver.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "sim/module/module.h"
#include "state/context.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/tests/main_panel_fixture.h"
#include "ui/controls/controle.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

class FirstCommitTest : public ::testing::Test {
 protected:
  FirstCommitTest() {
    DeclareCallbackNames(ui.Callbacks());
    // Any dialog raised during the test goes to the scripted host instead of a screen.
    ui.SetDialogHost(dialogs);
    panel = ui.LoadPanel(0, "orv7300.uir", MAIN);
    EXPECT_GT(panel, 0) << ui.LastLoadError();
    in.app.Panel[MAIN] = panel;
    in.app.menu = ui.GetPanelMenuBar(panel);
    BindControle(ctx, ProgramControlServices());
    // Held, so the thread waits for run instead of sweeping.
    in.settings.RunStop = 1;
  }

  // The run state is cleared and the hold lifted before the pool is discarded, so the thread is
  // not left waiting for run. This must happen in the destructor body, while the members that the
  // thread reaches through ctx still exist.
  ~FirstCommitTest() override {
    in.flags.ScanEnCours = 0;
    in.settings.RunStop = 0;
    in.flags.RunQPeak = 1;
    if (in.flags.poolHandle != 0) ui.CmtDiscardThreadPool(in.flags.poolHandle);
  }

  // Order matters here: the driver is built on the module's bus, and ctx refers to in, ui and
  // driver, so each must be declared before its user.
  sim::Module module{sim::Scene{}, sim::moduleBuildFor(2)};
  bridge::SimDriver driver{module.bus(), bridge::SimOptions{}};
  uir::Runtime ui;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  Instrument in;
  Context ctx{in, ui, driver};
  int panel = 0;
};

TEST_F(FirstCommitTest, BringsTheModuleUpAndStartsTheAcquisitionOnce) {
  CallCtrlCallback(ui, panel, MAIN_SPAN, uir::EVENT_COMMIT);
  EXPECT_EQ(in.module.ComI2C, 1);
  EXPECT_EQ(in.flags.ScanEnCours, 2);
  const int pool = in.flags.poolHandle;
  EXPECT_GT(pool, 0);
  EXPECT_EQ(in.plan.NbFreq, 1001u);  // 1000 MHz at 200 ms

  ui.SetCtrlVal(panel, MAIN_SWEEP, 5);
  CallCtrlCallback(ui, panel, MAIN_SWEEP, uir::EVENT_COMMIT);
  // An unchanged handle with a new point count shows that the plan was replaced under the running
  // acquisition. Five times the 1000 intervals plus the end point make 5001.
  EXPECT_EQ(in.flags.poolHandle, pool);
  EXPECT_EQ(in.plan.NbFreq, 5001u);
}

}  // namespace
}  // namespace orv
