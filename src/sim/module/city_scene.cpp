// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/simulation_setup.h"

namespace sim {

SimulationSetup cityScene() {
  SimulationSetup setup;
  setup.build = moduleBuildFor(3);
  Scene& scene = setup.scene;
  scene.noiseFigureDb = 25.0;
  // Broadcast FM: wideband FM fills about 180 kHz around each carrier.
  for (const auto& [freq, level] : {std::pair{88.6, -38.0},
                                    {91.3, -45.0},
                                    {94.8, -31.0},
                                    {97.4, -52.0},
                                    {100.2, -41.0},
                                    {103.9, -35.0},
                                    {105.5, -48.0}}) {
    scene.bands.push_back({freq, 0.18, level});
  }
  // DAB ensemble and a DVB-T multiplex.
  scene.bands.push_back({223.936, 1.536, -58.0});
  scene.bands.push_back({490.0, 7.6, -50.0});
  scene.bands.push_back({690.0, 7.6, -60.0});
  // Mobile downlinks: 800 MHz and 900 MHz bands.
  scene.bands.push_back({806.0, 30.0, -42.0});
  scene.bands.push_back({947.5, 25.0, -47.0});
  // ISM devices: a 433 MHz carrier and telemetry bursts at 868 MHz.
  scene.cw.push_back({433.92, -55.0});
  scene.pulsed.push_back({868.3, -46.0, 50.0, 2000.0, 0.0});
  // A paging transmitter and a harmonic of a nearby clock oscillator.
  scene.cw.push_back({466.075, -62.0});
  scene.cw.push_back({150.0, -70.0});
  return setup;
}

}  // namespace sim
