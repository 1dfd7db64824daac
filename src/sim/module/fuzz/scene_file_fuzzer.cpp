// SPDX-License-Identifier: GPL-3.0-or-later
// Scene files come from the user: any text must be read or refused with a
// SceneError, and a scene that is read must be usable by the simulator.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/module/resolution_filter.h"
#include "sim/module/simulation_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const sim::SimulationSetup setup = sim::parseSceneText(text, "fuzz.json");
    // Time the simulator at a few moments, late ones included.
    const sim::ResolutionFilter filter = sim::ResolutionFilter::forCode(0);
    for (const sim::PulsedEmitter& e : setup.scene.pulsed) {
      for (double t : {0.0, 1.0, 1e6}) {
        setup.scene.nextChangeAfter(e.freqMhz, filter, t);
        setup.scene.powerAt(e.freqMhz, filter, t);
      }
    }
  } catch (const sim::SceneError&) {
  }
  return 0;
}
