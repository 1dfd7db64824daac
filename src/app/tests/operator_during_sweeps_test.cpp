// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's actions that change what the drawing of a sweep reads, made
// while the acquisition thread sweeps: the peak table opened, resized and
// closed, the remote file switched, a memory trace chosen, the colours and
// plot style changed, the cursor pair switched and a cursor dragged. Under
// ThreadSanitizer a value they share without the plan lock is reported;
// here the sweeps must go on and every setting end as the operator left it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "sim/module/simulation_setup.h"
#include "sweep/planning/callback_replay.h"
#include "testing/acquisition_teardown.h"
#include "trace/remote_file.h"
#include "uir_constants.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class OperatorDuringSweeps : public ::testing::Test {
 protected:
  OperatorDuringSweeps() : station(sim::cityScene(), bridge::SimOptions{}) {
    fs::create_directories(dir);
    fs::current_path(dir);  // where the remote file goes
    BindCallbacks(ctx());
    main = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main;
    in().app.menu = ui().GetPanelMenuBar(main);
    ReplayCommit(ctx(), MAIN_SPAN);
  }
  ~OperatorDuringSweeps() override {
    orv::testing::EndAcquisition(in(), ui());
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  Context& ctx() { return station.context(); }
  Instrument& in() { return station.instrument(); }
  uir::Runtime& ui() { return station.ui(); }

  void Choose(int item) { CallMenuCallback(ui(), in().app.menu, item, main); }
  void Set(int panel, int control, int value, int event) {
    ui().SetCtrlVal(panel, control, value);
    CallCtrlCallback(ui(), panel, control, event);
  }
  // Waits until `count` more sweeps have begun; false if they did not.
  bool Sweeps(unsigned count) {
    const unsigned until = in().flags.sweepsBegun.load() + count;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (in().flags.sweepsBegun.load() < until) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  const fs::path previous = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("orv_operator_" + std::to_string(::getpid()));
  SimulatedStation station;
  int main = 0;
};

TEST_F(OperatorDuringSweeps, SettingsTheDrawingReadsChangeSafelyMidSweep) {
  ASSERT_NE(in().flags.poolHandle, 0) << "the acquisition did not start";
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Choose(MAINMENU_OPTIONS_PEAKS);
    const int peaks = in().app.Panel[PEAKS];
    ASSERT_GT(peaks, 0);
    Set(peaks, PEAKS_COUNT, 3 + round, uir::EVENT_COMMIT);
    Choose(MAINMENU_OPTIONS_REMOTE);
    Choose(round % 2 == 0 ? MAINMENU_OPTIONS_MEMSPANREF : MAINMENU_OPTIONS_MEMMAX);
    Choose(MAINMENU_OPTIONS_COLORS);
    const int colors = in().app.Panel[COLORS];
    ASSERT_GT(colors, 0);
    Set(colors, COLORS_TRACE, 0x00FF00 + round, uir::EVENT_VAL_CHANGED);
    Set(colors, COLORS_STYLE, round % 2, uir::EVENT_VAL_CHANGED);
    CallCtrlCallback(ui(), colors, COLORS_OK, uir::EVENT_COMMIT);
    Set(main, MAIN_CURSORS, round % 2 == 0 ? 1 : 0, uir::EVENT_COMMIT);
    ASSERT_TRUE(Sweeps(1));

    // A drag of cursor 1: the drawing waits for its end.
    ui().SetActiveGraphCursor(main, MAIN_GRAPH, 1);
    CallCtrlCallback(ui(), main, MAIN_GRAPH, uir::EVENT_VAL_CHANGED);
    std::this_thread::sleep_for(20ms);
    ui().SetGraphCursor(main, MAIN_GRAPH, 1, 100.0 * (round + 1), -50.0);
    CallCtrlCallback(ui(), main, MAIN_GRAPH, uir::EVENT_COMMIT);
    ASSERT_TRUE(Sweeps(2));
    EXPECT_EQ(in().settings.nbMaxAff, 3 + round);

    if (auto finMax = ui().Callbacks().Panel("FinMax"))
      finMax(peaks, uir::EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(in().app.Panel[PEAKS], 0);
    ASSERT_TRUE(Sweeps(1));
  }
  Choose(MAINMENU_OPTIONS_MEMOFF);
  ASSERT_TRUE(Sweeps(1));

  EXPECT_EQ(in().settings.DetectMax, 0);
  EXPECT_EQ(in().settings.OptMem, 0) << "switched on and off twice";
  EXPECT_TRUE(fs::exists(dir / trace::kRemoteFileName)) << "written while it was on";
  EXPECT_EQ(in().display.colorTrace[0], 0x00FF00 + kRounds - 1);
  EXPECT_EQ(in().display.styleTrace, (kRounds - 1) % 2);
  EXPECT_EQ(in().display.etatCurs, 0);
  EXPECT_EQ(in().display.FixCurs[1], 1) << "cursor 1 left dragging";
  EXPECT_EQ(in().flags.tempoCurs, 0);
}

}  // namespace
}  // namespace orv
