// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application wired to the simulated module: the module on its I2C bus,
// the simulated bridge in front of it, a UI run-time and the program-wide
// state. The desktop simulator, the headless tool and the end-to-end tests
// all start from here.

#include <memory>

#include "platform/bridge/sim_driver.h"
#include "platform/uir/runtime.h"
#include "sim/module/module.h"
#include "sim/module/simulation_setup.h"
#include "state/context.h"

namespace orv {

class SimulatedStation {
 public:
  // `options.faults` is combined with the faults the setup's scene asks for.
  SimulatedStation(sim::SimulationSetup setup, bridge::SimOptions options);
  SimulatedStation(const SimulatedStation&) = delete;
  SimulatedStation& operator=(const SimulatedStation&) = delete;

  Context& context() { return ctx_; }
  Instrument& instrument() { return in_; }
  uir::Runtime& ui() { return ui_; }
  sim::Module& module() { return *module_; }
  bridge::SimDriver& bridge() { return *driver_; }

 private:
  bridge::SimOptions WithFaults(bridge::SimOptions options) const;

  sim::Faults faults_;
  std::unique_ptr<sim::Module> module_;
  std::unique_ptr<bridge::SimDriver> driver_;
  uir::Runtime ui_;
  Instrument in_;
  Context ctx_;  // refers to the members above, so it comes last
};

}  // namespace orv
