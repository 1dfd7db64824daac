// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/graph_cursors.h"

#include <algorithm>
#include <cmath>

#include "trace/level_axis.h"
#include "trace/memory_menu.h"
#include "trace/span_popup.h"
#include "trace/tests/display_fixture.h"
#include "trace/trace_span.h"

namespace orv::trace::testing {
namespace {

// Runs the cursor, span popup and level axis code against the headless panel. A test sets up
// instrument state, feeds readings through sweep() and calls the same entry points the UI would,
// then compares the readouts, the graph's own cursors and the display state. Levels follow the
// example calibration, where a reading of 150 is -25 dBm and 170 is -15 dBm. Positions come from a
// plan of 101 points from 95 MHz in 0.1 MHz steps, unless a test changes it.
class CursorTest : public DisplayTest {
 protected:
  // Fills the plan's points with one reading, puts peak on point at if that isn't negative, and
  // draws the whole sweep. It uses the NbFreq of the moment, so a test that changes the plan must
  // do so before calling it.
  void sweep(std::uint8_t level, int at = -1, std::uint8_t peak = 0) {
    std::fill_n(inst->buffers.valADC.begin(), inst->plan.NbFreq, level);
    if (at >= 0) inst->buffers.valADC[static_cast<std::size_t>(at)] = peak;
    TraceSpan(ctx, static_cast<int>(inst->plan.NbFreq));
  }
  // Asks the graph itself, so the count shows what is on screen and not what the display state
  // claims.
  int graphCursors() const {
    int n = 0;
    ui.GetCtrlAttribute(main(), MAIN_GRAPH, uir::CtrlAttr::NumCursors, n);
    return n;
  }
};

TEST_F(CursorTest, PairReadoutsAndDifferences) {
  // A colour of its own for cursor 2, so the text colour checked below can't match by default.
  inst->display.colorTrace[2] = 0x00AA00;
  sweep(150);
  SwitchCursorPair(ctx, 1);
  EXPECT_EQ(graphCursors(), 3);
  EXPECT_EQ(inst->display.indexCurs[2], 25);  // a quarter of the x range
  EXPECT_EQ(inst->display.indexCurs[3], 75);
  // Point 25 is 95 + 25 * 0.1 = 97.5 MHz and point 75 is 102.5 MHz, 5 MHz apart.
  EXPECT_EQ(text(main(), MAIN_CURSOR2FREQ), "  97.50 MHz");
  EXPECT_EQ(text(main(), MAIN_CURSOR3FREQ), " 102.50 MHz");
  EXPECT_EQ(text(main(), MAIN_CURSOR2LEVEL), "-25.0 dBm");
  EXPECT_EQ(text(main(), MAIN_DELTAFREQ), "   5.00 MHz");
  EXPECT_EQ(text(main(), MAIN_DELTALEVEL), " 0.0 dB");
  int color = 0;
  ui.GetCtrlAttribute(main(), MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor, color);
  EXPECT_EQ(color, 0x00AA00);

  inst->settings.dB = 1;
  sweep(150, 75, 170);  // cursors follow their points into the next sweep
  // Reading 170 is -15 dBm, and -15 + 107 = 92 dBµV; cursor 2 stays at -25 + 107 = 82, hence the
  // difference of 10 dB.
  EXPECT_EQ(text(main(), MAIN_CURSOR3LEVEL), "92.0 dBµV");
  EXPECT_EQ(text(main(), MAIN_DELTALEVEL), " 10.0 dB");

  SwitchCursorPair(ctx, 0);
  EXPECT_EQ(graphCursors(), 1);
  // Switching the pair off must empty its texts, or old values would stay on the panel.
  for (int control : {MAIN_CURSOR2FREQ, MAIN_CURSOR3FREQ, MAIN_DELTAFREQ, MAIN_CURSOR2LEVEL,
                      MAIN_CURSOR3LEVEL, MAIN_DELTALEVEL}) {
    EXPECT_EQ(text(main(), control), "") << control;
  }
  // Starts at 1 so that the check fails if the call doesn't fill it in.
  int visible = 1;
  ui.GetCtrlAttribute(main(), MAIN_CURSOR3TRACE, uir::CtrlAttr::Visible, visible);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(inst->display.FixCurs[0], 0);
}

TEST_F(CursorTest, QuasiPeakPointsNotMeasuredYetReadAsNotMeasured) {
  inst->display.indexCurs[1] = 10;
  sweep(150);
  SwitchCursorPair(ctx, 1);  // cursors 2 and 3 on points 25 and 75
  // Set after the first sweep, so that only the next one treats zero readings as quasi-peak points
  // still to be measured.
  inst->flags.ScanEnCours = 12;
  sweep(0, 75, 150);  // of the quasi-peak points only 75 is measured so far
  // Cursor 1 has a numeric readout and gets NaN, while the text readouts below get "---".
  EXPECT_TRUE(std::isnan(number(MAIN_CURSORLEVEL)));
  EXPECT_EQ(text(main(), MAIN_CURSOR2LEVEL), "---");
  EXPECT_EQ(text(main(), MAIN_CURSOR3LEVEL), "-25.0 dBm");
  // One end without a level is enough to leave the difference without a number.
  EXPECT_EQ(text(main(), MAIN_DELTALEVEL), " ---");
}

TEST_F(CursorTest, CursorsBeyondAShorterNewPlanKeepTheirPlaceAlongTheAxisAndReadItOut) {
  inst->display.indexCurs[1] = 90;
  sweep(150);
  SwitchCursorPair(ctx, 1);  // cursors 2 and 3 on points 25 and 75 of 101
  // A new plan of 51 points in 200 kHz steps; its first sweep only clears.
  inst->plan.NbFreq = 51;
  inst->plan.Pas = 5;
  inst->plan.Pas1 = 2;
  inst->flags.NewTrace = 1;
  // The second sweep is the one that draws, and so the one that places the cursors on the new
  // plan.
  sweep(150);
  sweep(150);
  EXPECT_EQ(inst->display.indexCurs[1], 45);  // 90 of 100 is 45 of 50
  EXPECT_EQ(inst->display.indexCurs[2], 25);  // still a point of the new plan
  // 75 of 100 is 37.5 of 50, rounded up to 38. Cursor 2 isn't scaled, because 25 still exists
  // among points 0 to 50.
  EXPECT_EQ(inst->display.indexCurs[3], 38);
  // With 0.2 MHz steps from 95 MHz, point 45 is 104.0, point 25 is 100.0 and point 38 is 102.6
  // MHz.
  EXPECT_EQ(number(MAIN_CURSORFREQ), 104.0);
  EXPECT_EQ(text(main(), MAIN_CURSOR2FREQ), " 100.00 MHz");
  EXPECT_EQ(text(main(), MAIN_CURSOR3FREQ), " 102.60 MHz");
  EXPECT_EQ(text(main(), MAIN_DELTAFREQ), "   2.60 MHz");
  // The graph keeps its own cursor positions; they must agree with indexCurs or the readouts would
  // describe other points than those marked.
  for (int k = 1; k <= 3; ++k) {
    int plot = 0;
    int index = -1;
    ui.GetGraphCursorIndex(main(), MAIN_GRAPH, k, plot, index);
    EXPECT_EQ(index, inst->display.indexCurs[static_cast<std::size_t>(k)]) << "cursor " << k;
  }
}

TEST_F(CursorTest, ZeroSpanReadsTheCentreEverywhere) {
  inst->settings.Span = 0;
  // In zero span the points differ in time and not in frequency, so cursors on different points
  // read the same 100 MHz and a difference of 0.
  inst->plan.Offset = 100.0;
  sweep(150);
  SwitchCursorPair(ctx, 1);
  EXPECT_EQ(number(MAIN_CURSORFREQ), 100.0);
  EXPECT_EQ(text(main(), MAIN_CURSOR2FREQ), " 100.00 MHz");
  EXPECT_EQ(text(main(), MAIN_DELTAFREQ), "   0.00 MHz");
}

TEST_F(CursorTest, DragHoldsTheMarkerAndCommitMovesCursorOneOntoTheMemoryTrace) {
  // Has the maximum marker drawn, the extra plot whose removal the drag is checked for.
  inst->settings.DetectMax = 1;
  inst->display.colorTrace[1] = 0x0000CC;
  sweep(150);
  MemorySelect(ctx, MAINMENU_OPTIONS_MEMSPANREF);
  // The memory trace needs a sweep after the selection to be drawn, and plotM is used as its plot
  // below.
  sweep(150);
  const std::size_t drawn = plots().size();

  Curseur(ctx, main(), MAIN_GRAPH, uir::EVENT_VAL_CHANGED, nullptr, 0, 0);
  EXPECT_EQ(inst->flags.tempoCurs, 1);
  EXPECT_EQ(inst->display.FixCurs[1], 0);
  EXPECT_EQ(plots().size(), drawn - 1);  // the maximum marker is gone

  // Puts the graph's cursor where a drag would have left it; Curseur then takes the plot and point
  // over from the graph on commit.
  ui.SetGraphCursorIndex(main(), MAIN_GRAPH, 1, inst->settings.plotM, 40);
  Curseur(ctx, main(), MAIN_GRAPH, uir::EVENT_COMMIT, nullptr, 0, 0);
  EXPECT_EQ(inst->flags.tempoCurs, 0);
  EXPECT_EQ(inst->display.plotCurs[1], 1);
  EXPECT_EQ(inst->display.indexCurs[1], 40);
  int led = 0;
  ui.GetCtrlVal(main(), MAIN_CURSOR1TRACE, led);
  EXPECT_EQ(led, 1);
  int color = 0;
  ui.GetCtrlAttribute(inst->app.Panel[PEAKS], PEAKS_LEVEL1, uir::CtrlAttr::TextColor, color);
  EXPECT_EQ(color, 0x0000CC);
  // The difference trace of an unchanged input reads as 0 dB.
  EXPECT_EQ(number(MAIN_CURSORLEVEL), 0.0);
  // A further sweep must keep cursor 1 on the memory trace and not return it to the live one at
  // -25 dBm.
  sweep(150);
  EXPECT_EQ(number(MAIN_CURSORLEVEL), 0.0);
}

TEST_F(CursorTest, SpanPopupTicksOnlyTheSpanShown) {
  struct Case {
    int ringValue;
    int item;
  };
  // 100 is at ring index 3, and 10 - 3 = 7 is the place of SPANMENU_100MHZ; 0 and 1000 test the
  // two ends.
  for (const Case c :
       {Case{100, SPANMENU_100MHZ}, Case{0, SPANMENU_ZERO}, Case{1000, SPANMENU_1000MHZ}}) {
    ui.SetCtrlVal(main(), MAIN_SPAN, c.ringValue);
    // Queued before the click, since the popup runs within the Curseur call.
    dialogs->AnswerPopupMenu(0);
    Curseur(ctx, main(), MAIN_GRAPH, uir::EVENT_RIGHT_CLICK, nullptr, 120, 300);
    const auto requests = dialogs->Requests();
    ASSERT_FALSE(requests.empty());
    const uir::PopupMenuRequest& shown = requests.back().popupMenu;
    EXPECT_EQ(shown.top, 120);
    EXPECT_EQ(shown.left, 300);
    // Counting the ticks also catches one left over from the case before, as the menu bar is the
    // same throughout.
    int ticks = 0;
    for (const uir::MenuNode& item : shown.menu.children) {
      if (item.checked) {
        ++ticks;
        EXPECT_EQ(item.id, c.item);
      }
    }
    EXPECT_EQ(ticks, 1) << c.ringValue;
  }
}

TEST_F(CursorTest, ModifSpanCentresOnCursorOne) {
  std::vector<int> committed;
  // Takes the place of the main panel's handler: it records the order of commits and, on a span
  // commit, changes the number of points as a new plan would.
  ui.Callbacks().Bind("Controle",
                      uir::CtrlCallback([&](int panel, int control, int event, void*, int, int) {
                        EXPECT_EQ(event, uir::EVENT_COMMIT);
                        committed.push_back(control);
                        if (control == MAIN_SPAN) {
                          int span = -1;
                          ui.GetCtrlVal(panel, MAIN_SPAN, span);
                          inst->plan.NbFreq = span == 0 ? 500 : 1001;
                        }
                        return 0;
                      }));
  ui.SetCtrlVal(main(), MAIN_CURSORFREQ, 433.92);
  ModifSpan(ctx, inst->app.menu2, SPANMENU_10MHZ, nullptr, main());
  int span = 0;
  ui.GetCtrlVal(main(), MAIN_SPAN, span);
  EXPECT_EQ(span, 10);
  EXPECT_EQ(number(MAIN_CENTER), 433.92);
  // The span has to be committed first, because the limits of the centre depend on it.
  EXPECT_EQ(committed, (std::vector<int>{MAIN_SPAN, MAIN_CENTER}));
  // ModifSpan reads NbFreq after the commits: (1001 - 1) / 2 = 500, and for the 500 points of zero
  // span 499 / 2 = 249 in integer division.
  EXPECT_EQ(inst->display.indexCurs[1], 500);

  ModifSpan(ctx, inst->app.menu2, SPANMENU_ZERO, nullptr, main());
  ui.GetCtrlVal(main(), MAIN_SPAN, span);
  EXPECT_EQ(span, 0);
  EXPECT_EQ(inst->display.indexCurs[1], 249);
}

TEST_F(CursorTest, LevelAxisAndMemoryHandle) {
  sweep(150);
  inst->settings.dB = 1;
  inst->settings.RefdB = 20.0;
  inst->settings.EchelledB = 2;
  inst->settings.RefMax = -10.0;
  Maj_Graphe(ctx);
  uir::AxisScaling mode{};
  double lo = 0.0;
  double hi = 0.0;
  ui.GetAxisScalingMode(main(), MAIN_GRAPH, uir::Axis::Y, mode, lo, hi);
  EXPECT_EQ(mode, uir::AxisScaling::Manual);
  EXPECT_EQ(lo, 67.0);
  EXPECT_EQ(hi, 117.0);
  // Levels drawn on the old scale would be wrong on the new axis, so the plots of the earlier
  // sweep have to go.
  EXPECT_TRUE(plots().empty());

  // The graph's top edge is the upper end of the travel, worth +50 dB.
  ui.SetCtrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Top, 155);
  Decadrage(ctx, main(), MAIN_MEMOFFSET, uir::EVENT_COMMIT, nullptr, 0, 0);
  EXPECT_EQ(inst->settings.Decadr, 0.0);  // only a drop counts
  Decadrage(ctx, main(), MAIN_MEMOFFSET, uir::EVENT_DROPPED, nullptr, 0, 0);
  EXPECT_EQ(inst->settings.Decadr, 50.0);
  // Half the travel of 446 - 46 = 400 px below the top edge is the middle, where the offset is 0.
  ui.SetCtrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Top, 155 + (446 - 46) / 2);
  Decadrage(ctx, main(), MAIN_MEMOFFSET, uir::EVENT_DROPPED, nullptr, 0, 0);
  EXPECT_EQ(inst->settings.Decadr, 0.0);
}

}  // namespace
}  // namespace orv::trace::testing
