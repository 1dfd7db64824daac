// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/simulated_station.h"

#include <utility>

namespace orv {
namespace {

// Builds the simulated module and its bridge driver on one merged set of faults, so both are given
// the same. A yes/no fault holds when either side asks for it; for the signature and the unplug
// count, the options win and the scene fills a gap.
sim::Faults Combined(const sim::Faults& scene, sim::Faults asked) {
  asked.no_bridge = asked.no_bridge || scene.no_bridge;
  if (!asked.signature) asked.signature = scene.signature;
  if (!asked.unplug_after_writes) asked.unplug_after_writes = scene.unplug_after_writes;
  asked.corrupt_answers = asked.corrupt_answers || scene.corrupt_answers;
  return asked;
}

}  // namespace

// faults_ must be initialised first, because the module and WithFaults both read it.
SimulatedStation::SimulatedStation(sim::SimulationSetup setup, bridge::SimOptions options)
    : faults_(Combined(setup.faults, options.faults)),
      module_(std::make_unique<sim::Module>(std::move(setup.scene), setup.build, faults_)),
      driver_(std::make_unique<bridge::SimDriver>(module_->bus(), WithFaults(std::move(options)))),
      ctx_{in_, ui_, *driver_} {
  in_.app.simulatedModule = true;
}

bridge::SimOptions SimulatedStation::WithFaults(bridge::SimOptions options) const {
  options.faults = faults_;
  return options;
}

}  // namespace orv
