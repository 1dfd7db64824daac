// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application on the simulated module, its callbacks bound as the
// program binds them, with one -37 dBm carrier at 433.92 MHz in the scene.

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/bridge/sim_driver.h"
#include "platform/uir/runtime.h"
#include "sim/module/simulation_setup.h"
#include "sweep/acquisition/ramp_sweep.h"
#include "testing/acquisition_teardown.h"
#include "trace/trace_span.h"
#include "ui/controls/control_services.h"
#include "ui/controls/controle.h"
#include "uir_constants.h"

namespace orv::testing {

inline constexpr double kCarrierMhz = 433.92;
inline constexpr double kCarrierDbm = -37.0;

inline sim::SimulationSetup CarrierScene(int identity) {
  nlohmann::json scene = nlohmann::json::parse(R"({
      "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})");
  scene["identity"] = identity;
  return sim::setupFromJson(scene, "carrier scene");
}

// Stepwise: no acquisition thread, no waits; the caller runs each ramp the
// loop would run and inspects it. Live: the program's acquisition thread,
// the bridge paced at the bus speed and real delays, as on the desktop.
enum class Drive { Stepwise, Live };

class RampStation {
 public:
  RampStation(int identity, Drive drive) : station_(CarrierScene(identity), Options(drive)) {
    BindCallbacks(ctx());
    if (drive == Drive::Stepwise) {
      ui().SetSleeper([](double) {});
      ControlServices services = ProgramControlServices();
      services.InitSpan = [](Context& c) { c.in.flags.ScanEnCours = 2; };
      BindControle(ctx(), std::move(services));
    }
    main_ = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main_;
    in().app.menu = ui().GetPanelMenuBar(main_);
    ReplayCommit(ctx(), MAIN_SPAN);
  }
  ~RampStation() { orv::testing::EndAcquisition(in(), ui()); }
  RampStation(const RampStation&) = delete;
  RampStation& operator=(const RampStation&) = delete;

  Context& ctx() { return station_.context(); }
  Instrument& in() { return station_.instrument(); }
  uir::Runtime& ui() { return station_.ui(); }
  sim::Module& module() { return station_.module(); }
  bool up() { return main_ > 0 && in().module.ComI2C == 1; }

  // The operator's choice of span (MHz), sweep index and centre.
  void Choose(int span, int sweep, double centreMhz) {
    Commit(MAIN_SPAN, span);
    Commit(MAIN_CENTER, centreMhz);
    Commit(MAIN_SWEEP, sweep);
  }

  // Stepwise: one pass of the acquisition loop in the ramp mode.
  double Sweep() {
    const double r = DemandeADC8bRampe(ctx(), in().plan.NbFreq, in().settings.Sweep);
    if (r > 0.0) TraceSpan(ctx(), static_cast<int>(in().plan.NbFreq));
    return r;
  }

  // Trace index of a frequency on the plan's 1 MHz grid.
  int PointOf(double mhz) {
    return static_cast<int>(std::lround((mhz - in().plan.Offset) * in().plan.Pas));
  }

 private:
  static bridge::SimOptions Options(Drive drive) {
    bridge::SimOptions options;
    options.pacing =
        drive == Drive::Live ? bridge::SimPacing::BusTime : bridge::SimPacing::Immediate;
    return options;
  }
  void Commit(int control, int value) {
    ui().SetCtrlVal(main_, control, value);
    ReplayCommit(ctx(), control);
  }
  void Commit(int control, double value) {
    ui().SetCtrlVal(main_, control, value);
    ReplayCommit(ctx(), control);
  }

  SimulatedStation station_;
  int main_ = 0;
};

}  // namespace orv::testing
