// The whole application headless on the simulated module: callbacks bound
// as the desktop binds them, the module brought up by the first commit, the
// acquisition thread sweeping, readouts checked against the scene.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <span>
#include <string>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "sim/module/simulation_setup.h"
#include "trace/span_popup.h"
#include "ui/setup/menu_setup.h"
#include "uir_constants.h"

namespace orv {
namespace {

sim::SimulationSetup NoiseOnly() {
  return sim::setupFromJson(nlohmann::json::parse(R"({"identity": 2, "emitters": []})"),
                            "noise-only scene");
}

double Spread(std::span<const double> levels) {
  double mean = 0;
  for (double v : levels) mean += v;
  mean /= static_cast<double>(levels.size());
  double sum = 0;
  for (double v : levels) sum += (v - mean) * (v - mean);
  return std::sqrt(sum / static_cast<double>(levels.size()));
}

sim::SimulationSetup OneCarrier() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})"),
                            "one-carrier scene");
}

class EndToEnd : public ::testing::Test {
 protected:
  explicit EndToEnd(sim::SimulationSetup setup = OneCarrier())
      : station(std::move(setup), bridge::SimOptions{}) {
    station.ui().SetSleeper([](double) {});
    BindCallbacks(ctx());
    main = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main;
    in().app.menu = ui().GetPanelMenuBar(main);
    ReplayCommit(ctx(), MAIN_SPAN);
  }
  ~EndToEnd() override {
    in().flags.ScanEnCours = 0;
    in().settings.RunStop = 0;
    in().flags.RunQPeak = 1;
    if (in().flags.poolHandle != 0) ui().CmtDiscardThreadPool(in().flags.poolHandle);
  }

  Context& ctx() { return station.context(); }
  Instrument& in() { return station.instrument(); }
  uir::Runtime& ui() { return station.ui(); }

  void Commit(int control, int value) {
    ui().SetCtrlVal(main, control, value);
    ReplayCommit(ctx(), control);
  }
  void Commit(int control, double value) {
    ui().SetCtrlVal(main, control, value);
    ReplayCommit(ctx(), control);
  }
  // Waits until a sweep begun after the last setting has been drawn. The
  // first trace computation after a new plan only clears the graph, so
  // that is the second sweep begun from now, complete once a third begins.
  bool AwaitFreshTrace() {
    const unsigned begun = in().flags.sweepsBegun.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (in().flags.sweepsBegun.load() < begun + 3) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  double Readout(int control) {
    double v = 0;
    ui().GetCtrlVal(main, control, v);
    return v;
  }

  SimulatedStation station;
  int main = 0;
};

TEST_F(EndToEnd, FirstCommitBringsTheModuleUpAndSweeps) {
  EXPECT_EQ(in().module.ComI2C, 1);
  EXPECT_NE(in().flags.poolHandle, 0);
  EXPECT_TRUE(AwaitFreshTrace());
}

TEST_F(EndToEnd, MaximumReadoutFindsTheCarrierInDbmAndDbuv) {
  Commit(MAIN_SPAN, 10);  // ring values are the span in MHz
  Commit(MAIN_CENTER, 433.92);
  Commit(MAIN_RBW, 3);  // 120 kHz
  ASSERT_TRUE(AwaitFreshTrace());
  EXPECT_NEAR(Readout(MAIN_MAXFREQ), 433.92, 0.05);
  EXPECT_NEAR(Readout(MAIN_MAXLEVEL), -37.0, 1.5);

  MenuSetup(ctx(), in().app.menu, MAINMENU_SETUP_DBUV, nullptr, main);
  ASSERT_TRUE(AwaitFreshTrace());
  EXPECT_NEAR(Readout(MAIN_MAXFREQ), 433.92, 0.05);
  EXPECT_NEAR(Readout(MAIN_MAXLEVEL), 70.0, 1.5);
}

// Sweeps hold; waits until the sweep in hand has drawn its readouts.
void HoldSweeps(Instrument& in) {
  in.settings.RunStop = 1;
  unsigned seen = in.flags.sweepsBegun.load();
  for (int still = 0; still < 20;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const unsigned now = in.flags.sweepsBegun.load();
    still = now == seen ? still + 1 : 0;
    seen = now;
  }
}

TEST_F(EndToEnd, FullSpanFromTheSpanPopupShowsTheWholeBandWhereverCursorOneWas) {
  struct From {
    int span;
    double cursor;
  };
  for (const From from : {From{10, 505.0}, From{10, 929.9}, From{0, 929.9}}) {
    SCOPED_TRACE(from.cursor);
    in().settings.RunStop = 0;
    Commit(MAIN_SPAN, from.span);
    Commit(MAIN_CENTER, from.span == 0 ? from.cursor : from.cursor - 1.0);
    ASSERT_TRUE(AwaitFreshTrace());
    HoldSweeps(in());
    ui().SetCtrlVal(main, MAIN_CURSORFREQ, from.cursor);
    ModifSpan(ctx(), in().app.menu2, SPANMENU_1000MHZ, nullptr, main);

    EXPECT_EQ(in().settings.Freq, 500.0);
    EXPECT_EQ(Readout(MAIN_START), 0.0);
    EXPECT_EQ(Readout(MAIN_CENTER), 500.0);
    EXPECT_EQ(Readout(MAIN_STOP), 1000.0);
    // The graph labels point k at offset + gain * k.
    const uir::AxisState x = ui().Read(
        [&](const uir::Model& m) { return m.panels.at(main).controls.at(MAIN_GRAPH).graph.x; });
    EXPECT_DOUBLE_EQ(x.offset, 0.0);
    EXPECT_NEAR(x.offset + x.gain * (in().plan.NbFreq - 1), 1000.0, 1.0);
  }
}

class NoiseFloor : public EndToEnd {
 protected:
  NoiseFloor() : EndToEnd(NoiseOnly()) {}

  // The live trace as drawn after a fresh sweep.
  double DrawnSpread() {
    EXPECT_TRUE(AwaitFreshTrace());
    std::lock_guard plan(in().flags.planLock);
    return Spread(std::span<const double>(in().buffers.niv).first(in().plan.NbFreq));
  }
};

TEST_F(NoiseFloor, AveragingOverEightSweepsSmoothsIt) {
  Commit(MAIN_SPAN, 10);
  Commit(MAIN_RBW, 3);
  const double single = DrawnSpread();
  MenuSetup(ctx(), in().app.menu, MAINMENU_SETUP_AVG8, nullptr, main);
  std::string shown;
  ui().GetCtrlVal(main, MAIN_AVG, shown);
  EXPECT_EQ(shown, "AVG-8");
  for (int sweep = 0; sweep < 8; ++sweep) ASSERT_TRUE(AwaitFreshTrace());
  const double averaged = DrawnSpread();
  // Eight looks would cut the spread by their square root; the detector's
  // 8-bit steps at the bottom of its range keep part of it (about 2.8 dB to
  // 1.3 dB here).
  EXPECT_LT(averaged, single * 0.7) << "single " << single << " dB, averaged " << averaged;
}

}  // namespace
}  // namespace orv
