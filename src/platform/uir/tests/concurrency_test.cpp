// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition side plots and sets readouts while the UI thread runs
// operator events and timers: every callback on the UI thread, the model
// consistent for a reader at every moment. Built also under ThreadSanitizer.

#include <atomic>
#include <thread>
#include <vector>

#include "platform/uir/format.h"
#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

TEST_F(UirTest, AcquisitionThreadDrawsWhileUiThreadHandlesEvents) {
  const int main = Load(MAIN);
  // The test's own thread calls RunUserInterface below, so it is the one on which the callbacks
  // are expected.
  const auto uiThread = std::this_thread::get_id();
  // The counters are atomic because callbacks, the pool function and the view thread touch them
  // concurrently. Mismatches are counted and checked once at the end.
  std::atomic<int> wrongThread{0};
  std::atomic<int> commits{0};
  std::atomic<int> ticks{0};
  std::atomic<bool> stop{false};
  std::atomic<int> sweeps{0};
  constexpr int kSweeps = 40;

  ui.Callbacks().Bind("Controle", CtrlCallback([&](int, int, int event, void*, int, int) {
                        if (std::this_thread::get_id() != uiThread) ++wrongThread;
                        if (event == EVENT_COMMIT) ++commits;
                        return 0;
                      }));
  ui.Callbacks().Bind("MesureQPeak", CtrlCallback([&](int, int, int, void*, int, int) {
                        if (std::this_thread::get_id() != uiThread) ++wrongThread;
                        ++ticks;
                        return 0;
                      }));
  ui.Callbacks().Bind("Curseur", CtrlCallback([&](int panel, int control, int, void*, int, int) {
                        if (std::this_thread::get_id() != uiThread) ++wrongThread;
                        int plot = 0, index = 0;
                        // Reads the graph while the pool function may be replacing its plots. The
                        // status is ignored, as the cursor may have no plot at that moment; what
                        // matters is that the read does not race.
                        ui.GetGraphCursorIndex(panel, control, 1, plot, index);
                        return 0;
                      }));
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Interval, 0.002);
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Enabled, 1);
  std::atomic<std::uint64_t> lastRevision{0};
  ui.SetChangeListener([&] {
    // A view reading on notification: a consistent snapshot under the lock.
    lastRevision = ui.Read([](const Model& m) { return m.revision; });
  });

  int pool = 0;
  ui.CmtNewThreadPool(1, pool);
  ui.CmtScheduleThreadPoolFunction(pool, [&] {
    std::vector<double> trace(5001);
    for (int sweep = 0; sweep < kSweeps && !stop; ++sweep) {
      // The remainder runs from 0 to 89, so the samples form a sawtooth from -100 to -11. Adding
      // sweep shifts it by one sample each time.
      for (std::size_t i = 0; i < trace.size(); ++i) trace[i] = -100.0 + (i + sweep) % 90;
      // Each sweep clears the graph before drawing, so the trace is again the first plot, which
      // the size check at the end relies on.
      ui.DeleteGraphPlot(main, MAIN_GRAPH, ALL_PLOTS, Redraw::Delayed);
      const int plot =
          ui.PlotY(main, MAIN_GRAPH, trace, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, 0xFF0000);
      ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, plot, 2500);
      ui.PlotPoint(main, MAIN_GRAPH, 89.0, -11.0, VAL_SOLID_DIAMOND, 0x800000);
      ui.SetCtrlVal(main, MAIN_MAXFREQ, 89.0 + sweep);
      ui.SetCtrlVal(main, MAIN_CURSOR2FREQ, Fmt("%f[p2w7] MHz", 12.5));
      ++sweeps;
    }
    return 0;
  });

  std::thread view([&] {
    for (int i = 0; i < 50; ++i) {
      // The remainder walks through ring indexes 0 to 10, and each accepted change queues a
      // commit.
      ui.OperatorSetIndex(main, MAIN_SPAN, i % 11);
      // Even steps drag and odd steps release, so both cursor events are mixed with the redrawing.
      ui.OperatorMoveCursor(main, MAIN_GRAPH, 1, i * 10.0, -50.0,
                            i % 2 ? CursorMotion::Released : CursorMotion::Dragging);
      std::this_thread::yield();
    }
    while (sweeps < kSweeps || ticks < 3) std::this_thread::yield();
    // Quitting waits for the last sweep and the third tick; ending the loop sooner would make the
    // checks on sweeps and ticks depend on timing.
    ui.QuitUserInterface(0);
  });
  ui.RunUserInterface();
  view.join();
  stop = true;
  // Discarding joins the worker, so the function can no longer touch the locals it captured by
  // reference when they go out of scope.
  ui.CmtDiscardThreadPool(pool);

  EXPECT_EQ(wrongThread, 0);
  EXPECT_EQ(sweeps, kSweeps);
  EXPECT_GT(commits, 0);
  EXPECT_GT(lastRevision.load(), 0u);
  // The threads have finished by now, so the first plot must be the complete trace of the last
  // sweep, with its 5001 samples.
  const std::size_t points = ui.Read([&](const Model& m) {
    return m.panels.at(main).controls.at(MAIN_GRAPH).graph.plots.at(0).y->size();
  });
  EXPECT_EQ(points, 5001u);
  EXPECT_GE(ticks, 3);
}

}  // namespace
}  // namespace uir::testing
