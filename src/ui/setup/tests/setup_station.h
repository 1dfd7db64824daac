// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main panel from the program's resource file on a simulated station,
// with the module brought up by a first span commit and the Setup menu,
// Controle and the level axis bound as the application binds them. The
// acquisition is not started unless a test asks for it; sleeps are recorded
// instead of slept.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "sim/module/simulation_setup.h"
#include "sweep/planning/callback_replay.h"
#include "testing/acquisition_teardown.h"
#include "ui/controls/controle.h"
#include "ui/panels/callback_names.h"
#include "ui/setup/menu_setup.h"
#include "uir_constants.h"

namespace orv::setup::testing {

inline constexpr const char* kResourceFile = "orv7300.uir";

class SetupStation : public ::testing::Test {
 protected:
  explicit SetupStation(bool runAcquisition = false, sim::SimulationSetup setup = sim::cityScene())
      : station_(std::move(setup), bridge::SimOptions{}) {
    ui().SetSleeper([this](double seconds) {
      slept_.push_back(seconds);
      waitCursorWhileSleeping_.push_back(
          ui().Read([](const uir::Model& m) { return m.waitCursor; }));
    });
    DeclareCallbackNames(ui().Callbacks());
    ControlServices services = ProgramControlServices();
    if (!runAcquisition) services.InitSpan = [](Context& c) { c.in.flags.ScanEnCours = 2; };
    BindControle(ctx(), services);
    BindMenuSetup(ctx());

    main_ = ui().LoadPanel(0, kResourceFile, MAIN);
    EXPECT_GT(main_, 0) << ui().LastLoadError();
    in().app.Panel[MAIN] = main_;
    menu_ = ui().GetPanelMenuBar(main_);
    in().app.menu = menu_;
    CallCtrlCallback(ui(), main_, MAIN_SPAN, uir::EVENT_COMMIT);
    EXPECT_EQ(in().module.ComI2C, 1) << "the simulated module did not come up";
  }

  ~SetupStation() override {
    // Releases a running acquisition before the station goes.
    orv::testing::EndAcquisition(in(), ui());
  }

  Context& ctx() { return station_.context(); }
  Instrument& in() { return station_.instrument(); }
  uir::Runtime& ui() { return station_.ui(); }

  void Choose(int item) { MenuSetup(ctx(), menu_, item, nullptr, main_); }

  // Sets a ring or numeric as the operator would and commits it.
  void Commit(int control, int value) {
    ui().SetCtrlVal(main_, control, value);
    CallCtrlCallback(ui(), main_, control, uir::EVENT_COMMIT);
  }

  int IntValue(int panel, int control) {
    int v = 0;
    ui().GetCtrlVal(panel, control, v);
    return v;
  }
  int Checked(int item) {
    int v = 0;
    ui().GetMenuBarAttribute(menu_, item, uir::MenuAttr::Checked, v);
    return v;
  }
  int CtrlAttr(int control, uir::CtrlAttr attr) {
    int v = 0;
    ui().GetCtrlAttribute(main_, control, attr, v);
    return v;
  }

  // FPGA register 1's address on the module's bus, and what was written to it.
  std::vector<std::uint8_t> WrittenTo(std::uint8_t address) {
    std::vector<std::uint8_t> bytes;
    for (const auto& t : station_.module().bus().recorded()) {
      if (t.address == address && !t.written.empty()) bytes.push_back(t.written.back());
    }
    return bytes;
  }

  SimulatedStation station_;
  int main_ = 0;
  int menu_ = 0;
  std::vector<double> slept_;
  std::vector<bool> waitCursorWhileSleeping_;
};

}  // namespace orv::setup::testing
