// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_span.h"

#include <algorithm>
#include <thread>

#include "trace/memory_menu.h"
#include "trace/tests/display_fixture.h"

namespace orv::trace::testing {
namespace {

// Runs whole sweeps through TraceSpan and checks what arrives on the graph, in the readouts, in
// the peak table and in remote.txt. sweep() writes one ADC code to all points, optionally a
// different one at a single point, and then calls TraceSpan. The instrument keeps its levels
// between calls, so a memory trace selected between two sweeps starts from the earlier one.
class TraceSpanTest : public DisplayTest {
 protected:
  void sweep(std::uint8_t level, int at = -1, std::uint8_t peak = 0) {
    std::fill_n(inst->buffers.valADC.begin(), inst->plan.NbFreq, level);
    if (at >= 0) inst->buffers.valADC[static_cast<std::size_t>(at)] = peak;
    TraceSpan(ctx, static_cast<int>(inst->plan.NbFreq));
  }
};

TEST_F(TraceSpanTest, FirstCallAfterANewPlanOnlyClearsTheGraph) {
  sweep(150);
  // Something must be on the graph first, or the empty graph below would prove nothing.
  ASSERT_FALSE(plots().empty());
  inst->flags.NewTrace = 1;
  sweep(170);
  EXPECT_TRUE(plots().empty());
  EXPECT_EQ(inst->buffers.niv[0], kEmptyLevel);
}

TEST_F(TraceSpanTest, MemoryUnderLiveThenMaximumMarkerAndReadouts) {
  inst->display.colorTrace = {0x111111, 0x222222, 0x333333, 0x444444};
  inst->display.styleTrace = uir::VAL_FAT_LINE;
  // This sweep gives MemorySelect a trace to start the maximum from.
  sweep(150);
  MemorySelect(ctx, MAINMENU_OPTIONS_MEMMAX);
  sweep(150, 30, 170);  // -15 dB at point 30 = 98.0 MHz
  const std::vector<uir::Plot> p = plots();
  // The list is in drawing order: the memory trace, the live trace over it, then the marker of the
  // maximum.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].handle, inst->settings.plotM);
  EXPECT_EQ(p[0].color, 0x222222);
  EXPECT_EQ(p[1].handle, inst->display.plotTrace);
  EXPECT_EQ(p[1].color, 0x111111);
  EXPECT_EQ(p[1].plotStyle, uir::VAL_FAT_LINE);
  EXPECT_EQ(p[0].plotStyle, uir::VAL_FAT_LINE);
  EXPECT_EQ(p[2].kind, uir::Plot::Kind::Point);
  EXPECT_EQ(p[2].color, 0x800000);
  EXPECT_DOUBLE_EQ(p[2].x1, 30.0);
  EXPECT_EQ(p[2].y1, -15.0);
  // Point 30 is 95 + 30 * 0.1 = 98 MHz.
  EXPECT_DOUBLE_EQ(number(MAIN_MAXFREQ), 98.0);
  EXPECT_EQ(number(MAIN_MAXLEVEL), -15.0);
  // Cursor 1 at point 50 = 100.0 MHz on the live trace.
  EXPECT_DOUBLE_EQ(number(MAIN_CURSORFREQ), 100.0);
  EXPECT_EQ(number(MAIN_CURSORLEVEL), -25.0);
}

TEST_F(TraceSpanTest, PeakTableSearchesTheTraceUnderCursorOne) {
  // The instrument's own table: the highest samples, nothing left out.
  inst->markers.settings.distinctPeaks = false;
  inst->markers.settings.ignoreBelow = false;
  inst->settings.DetectMax = 1;
  inst->settings.nbMaxAff = 2;
  sweep(150, 20, 170);
  const int peaks = inst->app.Panel[PEAKS];
  EXPECT_EQ(text(peaks, PEAKS_FREQ1), "1 : 97.00 MHz");
  EXPECT_EQ(text(peaks, PEAKS_LEVEL1), "-15.0 dBm");
  // The remaining points are equally high, so the first of them, point 0 at 95 MHz, takes the
  // second row.
  EXPECT_EQ(text(peaks, PEAKS_FREQ1 + 1), "2 : 95.00 MHz");

  MemorySelect(ctx, MAINMENU_OPTIONS_MEMREF);  // stores this trace
  inst->settings.Decadr = 10.0;
  // Cursor 1 now sits on the memory trace, so the table must keep listing the stored peak at 97
  // MHz, not the new one at point 70.
  inst->display.plotCurs[1] = 1;
  sweep(140, 70, 190);
  EXPECT_EQ(text(peaks, PEAKS_FREQ1), "1 : 97.00 MHz");
  // The table gives the stored level without the 10 dB display offset; only the marker is drawn
  // with it.
  EXPECT_EQ(text(peaks, PEAKS_LEVEL1), "-15.0 dBm");
  const std::vector<uir::Plot> p = plots();
  const auto markers = std::count_if(p.begin(), p.end(), [](const uir::Plot& q) {
    return q.kind == uir::Plot::Kind::Point && q.color == 0x000080;
  });
  EXPECT_EQ(markers, 2);
  const auto first = std::find_if(p.begin(), p.end(), [](const uir::Plot& q) {
    return q.kind == uir::Plot::Kind::Point && q.color == 0x000080;
  });
  EXPECT_EQ(first->y1, -5.0);  // stored -15 drawn with the +10 dB offset
  // The maximum readout keeps following the live trace.
  EXPECT_EQ(number(MAIN_MAXLEVEL), -5.0);
  // Live peak and shifted memory peak are both at -5 dB here, so it is the frequency, 95 + 7 = 102
  // MHz, that tells them apart.
  EXPECT_DOUBLE_EQ(number(MAIN_MAXFREQ), 102.0);
}

TEST_F(TraceSpanTest, PeakTableListsDistinctSignalsAndLeavesRowsEmpty) {
  inst->settings.DetectMax = 1;
  inst->settings.nbMaxAff = 3;
  sweep(150, 20, 170);  // one carrier over several points
  const int peaks = inst->app.Panel[PEAKS];
  EXPECT_EQ(text(peaks, PEAKS_FREQ1), "1 : 97.00 MHz");
  // Three rows are asked for, but the flat remainder is no signal of its own, so the other rows
  // stay blank.
  EXPECT_EQ(text(peaks, PEAKS_FREQ1 + 1), "");
  EXPECT_EQ(text(peaks, PEAKS_LEVEL1 + 2), "");
}

TEST_F(TraceSpanTest, QuasiPeakLineWalksThePointsCyclically) {
  inst->flags.ScanEnCours = 12;
  inst->plan.Pas1 = 2;
  inst->flags.indexQPeak = 99;
  auto lineX = [&] {
    for (const uir::Plot& q : plots()) {
      if (q.kind == uir::Plot::Kind::Line) return q.x1;
    }
    // No abscissa is negative here, so -1 stands for no line drawn.
    return -1.0;
  };
  sweep(150);
  // The line is drawn at index times Pas1, 99 * 2 = 198, before the index moves on. After the last
  // point, 100, it returns to 0.
  EXPECT_EQ(lineX(), 198.0);
  EXPECT_EQ(inst->flags.indexQPeak, 100);
  sweep(150);
  EXPECT_EQ(lineX(), 200.0);
  EXPECT_EQ(inst->flags.indexQPeak, 0);
}

TEST_F(TraceSpanTest, MarkersWaitForACursorDragAndGiveUpWhenQuitting) {
  // A set tempoCurs stands for a drag in progress. The second thread ends it after 20 ms, because
  // the sweep below waits for that before it places the markers.
  inst->flags.tempoCurs = 1;
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inst->flags.tempoCurs = 0;
  });
  sweep(150, 10, 170);
  release.join();
  EXPECT_EQ(number(MAIN_MAXLEVEL), -15.0);

  inst->flags.tempoCurs = 1;
  // Zero in ScanEnCours is the sign to quit, which ends the wait even with tempoCurs still set.
  inst->flags.ScanEnCours = 0;
  sweep(150, 40, 190);  // returns although the drag never ends
  // The new peak would read -5; the old value shows that the readout was not touched.
  EXPECT_EQ(number(MAIN_MAXLEVEL), -15.0);
  EXPECT_EQ(plots().size(), 1u);  // the traces, no marker
}

TEST_F(TraceSpanTest, RemoteFileFollowsTheSwitchAndTheMemoryDisplay) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The record is written to the current directory, so the test moves into its own one and goes
  // back at the end for the tests after it.
  std::filesystem::current_path(dir);
  inst->plan.NbFreq = 3;
  ToggleRemoteFile(ctx);
  EXPECT_TRUE(checked(inst->app.menu, MAINMENU_OPTIONS_REMOTE));
  sweep(150);
  auto read = [&] {
    std::ifstream in(dir / "remote.txt", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  EXPECT_TRUE(read().ends_with("Level\r\n-25.000\r\n-25.000\r\n-25.000\r\n"));
  MemorySelect(ctx, MAINMENU_OPTIONS_MEMSPANREF);
  sweep(150);
  // The reference equals the live trace, so the difference lies at the middle of the 0 to -100 dBm
  // axis, -50.
  EXPECT_TRUE(
      read().ends_with("Level\t\tSpan - Ref.\r\n-25.000\t\t-50.000\r\n-25.000\t\t-50.000\r\n"
                       "-25.000\t\t-50.000\r\n"));
  ToggleRemoteFile(ctx);
  sweep(170);
  EXPECT_NE(read().find("-25.000"), std::string::npos);  // left in place
  std::filesystem::current_path(previous);
}

TEST_F(TraceSpanTest, ARemoteFileThatCannotBeWrittenIsSaidOnceUntilItWorksAgain) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // A directory where the file goes: every rename into place is refused.
  const std::filesystem::path blocker = dir / "remote.txt" / "in-the-way";
  // The directory has to hold something, since a rename can replace an empty directory on some
  // systems.
  std::filesystem::create_directories(blocker);
  inst->plan.NbFreq = 3;
  ToggleRemoteFile(ctx);
  auto messages = [&] {
    // Pending events are run before counting. The count covers all messages since the start of the
    // test, so it grows from 1 to 3.
    ui.ProcessSystemEvents();
    int n = 0;
    for (const auto& r : dialogs->Requests()) {
      if (r.kind != "message") continue;
      EXPECT_EQ(r.title, "Error");
      EXPECT_NE(r.message.find((dir / "remote.txt").string()), std::string::npos) << r.message;
      ++n;
    }
    return n;
  };
  sweep(150);
  sweep(150);
  EXPECT_EQ(messages(), 1);  // once, not at every sweep
  // The inner directory goes first, as remove() deletes a directory only when it is empty.
  std::filesystem::remove(blocker);
  std::filesystem::remove(dir / "remote.txt");
  sweep(150);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "remote.txt"));
  std::filesystem::remove(dir / "remote.txt");
  std::filesystem::create_directories(blocker);
  sweep(150);
  EXPECT_EQ(messages(), 2);  // failing again after a success is said again
  // Two toggles switch the option off and on again, which lets the same failure be reported once
  // more.
  ToggleRemoteFile(ctx);
  ToggleRemoteFile(ctx);
  sweep(150);
  EXPECT_EQ(messages(), 3);  // and so after the option is switched on anew
  std::filesystem::current_path(previous);
}

TEST_F(TraceSpanTest, MemoryItemsKeepOneCheckMarkAndResetTheOffset) {
  sweep(150);
  MemorySelect(ctx, MAINMENU_OPTIONS_MEMSPANREF);
  EXPECT_EQ(inst->settings.typMem, 1);
  EXPECT_EQ(inst->settings.plotM, 1);
  EXPECT_EQ(text(main(), MAIN_MEMMODE), "Span-Ref");
  EXPECT_TRUE(checked(inst->app.menu, MAINMENU_OPTIONS_MEMSPANREF));
  EXPECT_FALSE(checked(inst->app.menu, MAINMENU_OPTIONS_MEMOFF));
  EXPECT_EQ(inst->buffers.nivAmB[100], -25.0);

  inst->settings.Decadr = 20.0;
  // Moves the offset handle away from its rest position, so that the check of its return means
  // something.
  ui.SetCtrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Top, 200);
  MemoryOff(ctx);
  EXPECT_EQ(inst->settings.plotM, 0);
  EXPECT_EQ(inst->settings.Decadr, 0.0);
  EXPECT_EQ(text(main(), MAIN_MEMMODE), "");
  int top = 0;
  ui.GetCtrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Top, top);
  // The rest position is 197 + 155 = 352.
  EXPECT_EQ(top, (446 - 52) / 2 + 155);
  for (int item : {MAINMENU_OPTIONS_MEMREF, MAINMENU_OPTIONS_MEMSPANREF, MAINMENU_OPTIONS_MEMMAX})
    EXPECT_FALSE(checked(inst->app.menu, item));
  EXPECT_TRUE(checked(inst->app.menu, MAINMENU_OPTIONS_MEMOFF));
}

}  // namespace
}  // namespace orv::trace::testing
