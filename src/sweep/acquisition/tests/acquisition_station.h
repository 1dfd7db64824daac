// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated station with the main panel and the module up, where the
// test starts the acquisition thread itself, behind a bridge gate that can
// hold a sweep in mid-transfer. Quitting goes through the program's own
// quit sequence.

#include <chrono>
#include <functional>
#include <thread>

#include "app/panel_scan.h"
#include "sweep/acquisition/acquisition_loop.h"
#include "sweep/acquisition/tests/gated_driver.h"
#include "ui/setup/tests/setup_station.h"

namespace orv::testing {

class AcquisitionStation : public setup::testing::SetupStation {
 protected:
  AcquisitionStation() : gate_(station_.bridge(), in().module), acquisition_{in(), ui(), gate_} {}
  // The thread uses the gate: it must have returned before the gate goes.
  ~AcquisitionStation() override {
    gate_.Release();
    Quit();
  }

  void StartAcquisition() { InitSpan(acquisition_); }
  void Quit() { StopAcquisitionAndQuit(ctx()); }

  // Polls `done` for a while; the acquisition runs on its own thread.
  static bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  // Every drawn trace takes a new plot handle of the graph.
  int PlotsDrawn() {
    return ui().Read([&](const uir::Model& m) {
      return m.panels.at(main_).controls.at(MAIN_GRAPH).graph.nextPlotHandle;
    });
  }

  GatedDriver gate_;
  Context acquisition_;
};

}  // namespace orv::testing
