// SPDX-License-Identifier: GPL-3.0-or-later
// Soak run of the application on the simulated module (answers at once):
// the acquisition sweeps while the UI thread changes settings at random, as
// an operator would, through the run-time's operator actions. Reports the
// peak resident memory at 1,000 sweeps and at the end, and fails when a
// trace on the graph has another length than the plan in force.
//
//   orv_soak [sweeps = 10000] [seed = 1]

#include <sys/resource.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/simulated_station.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "sim/module/simulation_setup.h"
#include "uir_constants.h"

namespace {

constexpr int kLanguages = 5;

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Every trace plotted since the last plan change was drawn with that plan.
bool TracesMatchThePlan(orv::Context& ctx, int panel) {
  std::lock_guard lock(ctx.in.flags.planLock);
  const std::size_t points = ctx.in.plan.NbFreq;
  return ctx.ui.Read([&](const uir::Model& m) {
    for (const auto& plot : m.panels.at(panel).controls.at(MAIN_GRAPH).graph.plots) {
      if (plot.kind == uir::Plot::Kind::Y && plot.y->size() != points) return false;
    }
    return true;
  });
}

class Operator {
 public:
  Operator(orv::Context& ctx, int panel, unsigned seed)
      : ctx_(ctx), panel_(panel), menu_(ctx.in.app.menu), random_(seed) {}

  void ActAtRandom() {
    switch (Pick(9)) {
      case 0:
        ctx_.ui.OperatorSetIndex(panel_, MAIN_SPAN, Pick(11));
        break;
      case 1:
        ctx_.ui.OperatorSetIndex(panel_, MAIN_SWEEP, Pick(6));
        break;
      case 2:
        ctx_.ui.OperatorSetIndex(panel_, MAIN_RBW, Pick(3));
        break;
      case 3:
        ctx_.ui.OperatorSetIndex(panel_, MAIN_VBW, Pick(3));
        break;
      case 4:
        ctx_.ui.OperatorSetIndex(panel_, MAIN_REFLEVEL, Pick(3));
        break;
      case 5:
        // Quasi-peak waits a second for the detector: rarely.
        ctx_.ui.OperatorChooseMenuItem(menu_,
                                       Pick(20) == 0 ? MAINMENU_SETUP_QPEAK : MAINMENU_SETUP_PEAK);
        break;
      case 6:
        ctx_.ui.OperatorChooseMenuItem(menu_, MAINMENU_SETUP_AVGNONE + Pick(7));
        break;
      case 7:
        ctx_.ui.OperatorChooseMenuItem(menu_, MAINMENU_OPTIONS_MEMOFF + Pick(4));
        break;
      default:
        ctx_.ui.OperatorChooseMenuItem(menu_, MAINMENU_OPTIONS_FRENCH + Pick(kLanguages));
        break;
    }
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  orv::Context& ctx_;
  int panel_;
  int menu_;
  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  const unsigned sweeps = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 10000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1;
  bridge::SimOptions options;
  options.pacing = bridge::SimPacing::Immediate;
  orv::SimulatedStation station(sim::cityScene(), options);
  orv::Context& ctx = station.context();
  ctx.ui.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(std::cerr));
  orv::BindCallbacks(ctx);
  const int panel = ctx.ui.LoadPanel(0, "orv7300.uir", MAIN);
  if (panel <= 0) {
    std::cerr << "orv_soak: " << ctx.ui.LastLoadError() << '\n';
    return 1;
  }
  ctx.in.app.Panel[MAIN] = panel;
  ctx.in.app.menu = ctx.ui.GetPanelMenuBar(panel);
  orv::ReplayCommit(ctx, MAIN_SPAN);
  if (ctx.in.module.ComI2C == 0) {
    std::cerr << "orv_soak: the simulated module did not come up\n";
    return 1;
  }

  Operator user(ctx, panel, seed);
  unsigned reported = 0;
  unsigned lastAction = 0;
  int status = 0;
  while (ctx.in.flags.sweepsBegun < sweeps) {
    ctx.ui.ProcessSystemEvents();
    const unsigned begun = ctx.in.flags.sweepsBegun;
    // A change every few sweeps, so most plans get drawn a few times.
    if (begun >= lastAction + 3) {
      lastAction = begun;
      user.ActAtRandom();
    }
    if (!TracesMatchThePlan(ctx, panel)) {
      std::cerr << "orv_soak: a trace drawn with another plan after " << begun << " sweeps\n";
      status = 1;
      break;
    }
    if (reported == 0 && begun >= 1000) {
      reported = begun;
      std::cout << "peak RSS after " << begun << " sweeps: " << PeakRssKiB() << " KiB\n";
    }
  }
  orv::StopAcquisitionAndQuit(ctx);
  std::cout << "peak RSS after " << ctx.in.flags.sweepsBegun << " sweeps: " << PeakRssKiB()
            << " KiB\n";
  return status;
}
