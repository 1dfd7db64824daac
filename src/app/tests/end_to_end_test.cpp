// SPDX-License-Identifier: GPL-3.0-or-later
// The whole application headless on the simulated module: callbacks bound
// as the desktop binds them, the module brought up by the first commit, the
// acquisition thread sweeping, readouts checked against the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <thread>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/simulated_station.h"
#include "link/link_loss.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "sim/module/simulation_setup.h"
#include "testing/acquisition_teardown.h"
#include "trace/span_popup.h"
#include "ui/controls/control_rules.h"
#include "ui/setup/menu_setup.h"
#include "uir_constants.h"

namespace orv {
namespace {

// A scene with no emitters, so that whatever the trace shows is the receiver's own noise.
sim::SimulationSetup NoiseOnly() {
  return sim::setupFromJson(nlohmann::json::parse(R"({"identity": 2, "emitters": []})"),
                            "noise-only scene");
}

// Population standard deviation in the unit of the input, used as a measure of how rough a trace
// is. Levels 1 and 3 have mean 2 and squared deviations summing to 2, so the result is sqrt(2 / 2)
// = 1. The span must not be empty, as both divisions are by its size.
double Spread(std::span<const double> levels) {
  double mean = 0;
  for (double v : levels) mean += v;
  mean /= static_cast<double>(levels.size());
  double sum = 0;
  for (double v : levels) sum += (v - mean) * (v - mean);
  return std::sqrt(sum / static_cast<double>(levels.size()));
}

// A steady carrier whose frequency and level are the reference for the maximum readouts.
sim::SimulationSetup OneCarrier() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})"),
                            "one-carrier scene");
}

// Brings the whole station up in the constructor and stops its acquisition in the destructor, so
// each test starts with a sweeping instrument. Settings go in through Commit, which runs on the
// test's thread while the acquisition thread sweeps. A test therefore has to wait with
// AwaitFreshTrace before it trusts a readout.
class EndToEnd : public ::testing::Test {
 protected:
  explicit EndToEnd(sim::SimulationSetup setup = OneCarrier())
      : station(std::move(setup), bridge::SimOptions{}) {
    // Delays asked of the run-time return at once, which keeps bring-up from costing real time.
    // The waits in the helpers below use the standard clock and are not affected.
    station.ui().SetSleeper([](double) {});
    BindCallbacks(ctx());
    main = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main;
    in().app.menu = ui().GetPanelMenuBar(main);
    // The panel and menu handles have to be stored before this, because the replayed commit is
    // what brings the module up and starts the sweeps that use them.
    ReplayCommit(ctx(), MAIN_SPAN);
  }
  // Runs before the members are destroyed, so the acquisition has ended by the time the station it
  // works on goes away.
  ~EndToEnd() override { orv::testing::EndAcquisition(in(), ui()); }

  Context& ctx() { return station.context(); }
  Instrument& in() { return station.instrument(); }
  uir::Runtime& ui() { return station.ui(); }

  // Stores the value and then replays the commit, as storing it is not itself an operator action.
  // The overloads differ in the control's value type: int for rings, double for numeric fields.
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
    // With 7 sweeps begun, this waits for the count to reach 10: sweep 8 may only clear the graph,
    // sweep 9 draws, and the start of sweep 10 shows that 9 is complete.
    const unsigned begun = in().flags.sweepsBegun.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (in().flags.sweepsBegun.load() < begun + 3) {
      // A stalled acquisition gives false after a minute instead of hanging the test run.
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

  // In 50 ohms, dBuV is dBm plus 107, so the same carrier has to read -37 + 107 = 70.
  MenuSetup(ctx(), in().app.menu, MAINMENU_SETUP_DBUV, nullptr, main);
  ASSERT_TRUE(AwaitFreshTrace());
  EXPECT_NEAR(Readout(MAIN_MAXFREQ), 433.92, 0.05);
  EXPECT_NEAR(Readout(MAIN_MAXLEVEL), 70.0, 1.5);
}

// The bridge goes and comes back; the operator acknowledges the message and
// commits the span again. The module comes up with the operator's settings
// and the first trace after it reads the carrier as before, in the unit, the
// range and the detector the panel shows.
struct LinkLossCase {
  const char* name;
  int unitItem;
  int refLevel;
  double carrierLevel;  // at the maximum readout
};

class LinkLoss : public EndToEnd, public ::testing::WithParamInterface<LinkLossCase> {};

TEST_P(LinkLoss, TheModuleComesBackWithTheOperatorsSettings) {
  const LinkLossCase& c = GetParam();
  auto dialogs = std::make_shared<uir::ScriptedDialogHost>();
  ui().SetDialogHost(dialogs);
  Commit(MAIN_SPAN, 10);
  Commit(MAIN_CENTER, 433.92);
  Commit(MAIN_RBW, 3);  // 120 kHz
  Commit(MAIN_REFLEVEL, c.refLevel);
  MenuSetup(ctx(), in().app.menu, c.unitItem, nullptr, main);
  ASSERT_TRUE(AwaitFreshTrace());
  ASSERT_NEAR(Readout(MAIN_MAXLEVEL), c.carrierLevel, 1.5);
  const int dB = in().settings.dB;
  const std::int8_t mode = in().flags.ScanEnCours;
  const std::uint8_t range = station.module().fpgaRegister(1);

  NoteBridgeStatus(ctx(), bridge::FT_IO_ERROR);
  ui().ProcessSystemEvents();  // the UI thread takes the module down
  ASSERT_EQ(in().module.ComI2C, 0);
  ASSERT_EQ(dialogs->Requests().size(), 1u);
  Commit(MAIN_SPAN, 10);

  ASSERT_EQ(in().module.ComI2C, 1);
  EXPECT_EQ(in().settings.dB, dB);
  EXPECT_EQ(in().settings.iRefdB, c.refLevel);
  EXPECT_EQ(in().flags.ScanEnCours, mode);
  EXPECT_EQ(station.module().fpgaRegister(1), range) << "the module is in another input range";
  ASSERT_TRUE(AwaitFreshTrace());
  EXPECT_NEAR(Readout(MAIN_MAXFREQ), 433.92, 0.05);
  EXPECT_NEAR(Readout(MAIN_MAXLEVEL), c.carrierLevel, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LinkLoss,
    ::testing::Values(LinkLossCase{"DbuvPlusTwenty", MAINMENU_SETUP_DBUV, kRefPlus20dB, 70.0},
                      LinkLossCase{"DbmZero", MAINMENU_SETUP_DBM, kRef0dB, -37.0},
                      LinkLossCase{"DbmMinusTwenty", MAINMENU_SETUP_DBM, kRefMinus20dB, -37.0}),
    [](const ::testing::TestParamInfo<LinkLossCase>& info) { return info.param.name; });

// Sweeps hold; waits until the sweep in hand has drawn its readouts.
void HoldSweeps(Instrument& in) {
  // One unchanged count proves little, since a long sweep may still be running. The count has to
  // stay the same for 20 polls in a row, about 400 ms, and any new sweep starts that tally again.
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
  // The cursor is tried near mid-band, close to the top of the band, and there again from zero
  // span. With a 10 MHz span the centre is put 1 MHz below the cursor, for example 504.0 for
  // 505.0, so cursor and centre differ; in zero span they coincide.
  for (const From from : {From{10, 505.0}, From{10, 929.9}, From{0, 929.9}}) {
    SCOPED_TRACE(from.cursor);
    // The previous pass left the sweeps on hold, and without this AwaitFreshTrace would run into
    // its deadline.
    in().settings.RunStop = 0;
    Commit(MAIN_SPAN, from.span);
    Commit(MAIN_CENTER, from.span == 0 ? from.cursor : from.cursor - 1.0);
    ASSERT_TRUE(AwaitFreshTrace());
    // Once the sweeps are quiet, none can draw its readouts after the cursor frequency is written
    // by hand.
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
    // The last point is NbFreq - 1, not NbFreq. The step need not divide the band exactly, hence
    // the 1 MHz tolerance.
    EXPECT_NEAR(x.offset + x.gain * (in().plan.NbFreq - 1), 1000.0, 1.0);
  }
}

class NoiseFloor : public EndToEnd {
 protected:
  NoiseFloor() : EndToEnd(NoiseOnly()) {}

  // The live trace as drawn after a fresh sweep.
  double DrawnSpread() {
    EXPECT_TRUE(AwaitFreshTrace());
    // Holding the plan lock keeps the point count and the levels from belonging to different
    // plans. Only the first NbFreq entries of the buffer are part of the trace.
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
  // Each wait spans at least three sweep starts, so at least 24 sweeps begin here, well over the
  // eight the average needs to fill.
  for (int sweep = 0; sweep < 8; ++sweep) ASSERT_TRUE(AwaitFreshTrace());
  const double averaged = DrawnSpread();
  // Eight looks would cut the spread by their square root; the detector's
  // 8-bit steps at the bottom of its range keep part of it (about 2.8 dB to
  // 1.3 dB here).
  EXPECT_LT(averaged, single * 0.7) << "single " << single << " dB, averaged " << averaged;
}

// A carrier off the centre, keyed on and off slowly: one second on, one off.
sim::SimulationSetup SlowlyKeyedCarrier() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "pulsed", "freq_mhz": 436.0, "level_dbm": -30.0,
                    "period_ms": 2000, "width_us": 1000000}]})"),
                            "keyed-carrier scene");
}

// The carrier lies 2.08 MHz above the 433.92 MHz the tests tune to, so its column moves when the
// span changes; at the exact centre it would stay at the same fraction of the row.
sim::SimulationSetup CarrierOffCentre() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 436.0, "level_dbm": -30.0}]})"),
                            "off-centre carrier scene");
}

class Waterfall : public EndToEnd {
 protected:
  explicit Waterfall(sim::SimulationSetup setup) : EndToEnd(std::move(setup)) {}

  // Column of 436.0 MHz in the rows of the plan the history holds.
  long CarrierColumn() {
    // Here pas multiplies a frequency difference, so it acts as columns per MHz. An offset of
    // 428.92 and a pas of 10 would give 7.08 * 10 = 70.8, rounded to column 71.
    const screen::WaterfallPlan plan = in().views.waterfall.status().plan;
    return std::lround((436.0 - plan.offset) * plan.pas);
  }
  bool AwaitRows(int rows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (in().views.waterfall.status().rows < rows) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void TuneTo10MHz() {
    Commit(MAIN_SPAN, 10);
    Commit(MAIN_CENTER, 433.92);
    Commit(MAIN_RBW, 3);  // 120 kHz
  }
  // Copies the rows out by increasing age until copyRow returns a negative value, which ends the
  // history.
  std::vector<std::vector<float>> Rows() {
    std::vector<std::vector<float>> rows;
    std::vector<float> row;
    for (int age = 0; in().views.waterfall.copyRow(age, row) >= 0.0; ++age) rows.push_back(row);
    return rows;
  }
  // Index of the largest level, the first one if several are equal; an empty row gives 0.
  static long Peak(const std::vector<float>& row) {
    return std::max_element(row.begin(), row.end()) - row.begin();
  }
};

class KeyedCarrier : public Waterfall {
 protected:
  KeyedCarrier() : Waterfall(SlowlyKeyedCarrier()) {}
};

TEST_F(KeyedCarrier, ShowsAsABrokenLineAtTheCarriersColumn) {
  TuneTo10MHz();
  ASSERT_TRUE(AwaitFreshTrace());
  // Drops the rows collected during tuning, so the 60 counted next come from a settled display.
  in().views.waterfall.clear(screen::ClearReason::Operator);
  ASSERT_TRUE(AwaitRows(60));
  const long column = CarrierColumn();
  int on = 0, off = 0, changes = 0, between = 0;
  int last = -1;
  for (const std::vector<float>& row : Rows()) {
    // A tenth of the way along a 10 MHz row is about 1 MHz from its start, while the carrier sits
    // about 7 MHz from it.
    const float floor = row[static_cast<std::size_t>(row.size() / 10)];  // far from the carrier
    ASSERT_TRUE(column >= 2 && column + 3 <= static_cast<long>(row.size()));
    // Takes the strongest of five columns, from column - 2 to column + 2, so a rounding error in
    // the column does not hide the carrier. The check above keeps that window inside the row.
    const float atCarrier = *std::max_element(row.begin() + column - 2, row.begin() + column + 3);
    int state = -1;
    if (atCarrier > floor + 25.0f) {
      state = 1;
      ++on;
      EXPECT_NEAR(Peak(row), column, 2);
    } else if (atCarrier < floor + 10.0f) {
      state = 0;
      ++off;
    } else {
      ++between;  // a key edge while the sweep passed the carrier
    }
    // Undecided rows leave the last state alone: on, undecided, off counts as one change, not two.
    if (state >= 0 && last >= 0 && state != last) ++changes;
    if (state >= 0) last = state;
  }
  RecordProperty("on", on);
  RecordProperty("off", off);
  RecordProperty("changes", changes);
  EXPECT_GE(on, 5);
  EXPECT_GE(off, 5);
  EXPECT_GE(changes, 2) << "on " << on << ", off " << off;
  // Each key edge may spoil one row. The extra one allows for an edge in the first or last row,
  // where no change of state can be seen around it.
  EXPECT_LE(between, changes + 1);
}

class OffCentreCarrier : public Waterfall {
 protected:
  OffCentreCarrier() : Waterfall(CarrierOffCentre()) {}
};

TEST_F(OffCentreCarrier, ChangingTheSpanClearsItAndNoRowOfTheOldPlanAppears) {
  TuneTo10MHz();
  ASSERT_TRUE(AwaitRows(5));
  const screen::WaterfallHistory::Status before = in().views.waterfall.status();
  // Has to be taken before the span changes, because CarrierColumn uses whatever plan the history
  // holds at the time.
  const long oldColumn = CarrierColumn();
  Commit(MAIN_SPAN, 20);
  ASSERT_TRUE(AwaitFreshTrace());
  ASSERT_TRUE(AwaitRows(5));
  const screen::WaterfallHistory::Status after = in().views.waterfall.status();
  EXPECT_GT(after.generation, before.generation);
  EXPECT_EQ(after.lastClear, screen::ClearReason::PlanChanged);
  EXPECT_EQ(after.plan.span, 20u);
  const long column = CarrierColumn();
  // If both plans put the carrier in the same column, the peak check below could not tell an old
  // row from a new one.
  ASSERT_NE(column, oldColumn);
  for (const std::vector<float>& row : Rows()) {
    ASSERT_EQ(row.size(), after.plan.points);
    EXPECT_NEAR(Peak(row), column, 2);
  }
}

}  // namespace
}  // namespace orv
