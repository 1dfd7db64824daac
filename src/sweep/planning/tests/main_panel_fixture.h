// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main panel of the program's resource file in a headless run-time, a
// module in its state after bring-up, and a bridge that records the frames
// sent to it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "module/chip_addresses.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "state/context.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv::testing {

using Frame = std::vector<std::uint8_t>;

// Gives panel tests a loaded MAIN panel, an instrument filled with bring-up values and a context
// that ties them to a recording bridge. A test writes settings into `in`, calls the code under
// test with `ctx`, then reads the result back through the control helpers or `Frames()`. The
// members are built before the constructor body runs, and `ctx` comes last because it is made from
// `in`, `ui` and `bridge`.
class MainPanelTest : public ::testing::Test {
 protected:
  MainPanelTest() {
    DeclareCallbackNames(ui.Callbacks());
    ui.SetDialogHost(dialogs);
    panel = ui.LoadPanel(0, "orv7300.uir", MAIN);
    // A failed load is reported here but does not stop construction, so the test body still runs.
    EXPECT_GT(panel, 0) << ui.LastLoadError();
    in.app.Panel[MAIN] = panel;
    in.app.menu = ui.GetPanelMenuBar(panel);
    in.module.AddrPLL = kAddrPLL;
    in.module.AddrFPGA = kAddrFPGA;
    in.module.MotFPGA = kMotFPGADepart;
    in.module.FThandle = 1;
  }

  std::vector<Frame> Frames() const { return bridge.Frames(); }

  double Value(int control) {
    double v = 0.0;
    ui.GetCtrlVal(panel, control, v);
    return v;
  }
  int IntValue(int control) {
    int v = 0;
    ui.GetCtrlVal(panel, control, v);
    return v;
  }
  std::string Text(int control) {
    std::string v;
    ui.GetCtrlVal(panel, control, v);
    return v;
  }
  template <class T>
  T Attribute(int control, uir::CtrlAttr attr) {
    T v{};
    ui.GetCtrlAttribute(panel, control, attr, v);
    return v;
  }
  uir::AxisState XAxis() {
    // The lambda returns by value, so the caller gets a copy of the axis.
    return ui.Read(
        [&](const uir::Model& m) { return m.panels.at(panel).controls.at(MAIN_GRAPH).graph.x; });
  }

  Instrument in;
  uir::Runtime ui;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  RecordingDriver bridge;
  Context ctx{in, ui, bridge};
  int panel = 0;
};

}  // namespace orv::testing
