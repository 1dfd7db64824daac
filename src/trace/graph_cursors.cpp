// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/graph_cursors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "platform/uir/runtime.h"
#include "texts/fixed_texts.h"
#include "trace/display_scale.h"
#include "trace/point_frequency.h"
#include "trace/readout_formats.h"
#include "trace/span_popup.h"
#include "trace/trace_inputs.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Keeps up to three graph cursors tied to trace points and writes their readouts. Graph events
// enter through Curseur, which takes planLock before marking a drag or storing the trace and point
// a cursor landed on; ValCurseur then turns the stored index into frequency and level. In the
// per-cursor arrays slots 1 to 3 are the cursors and slot 0 stands for the pair's differences.
// FixCurs gates all readouts: a slot at 0 is being dragged or switched off.
// RefreshCursorsAfterPlot puts placed cursors back on the new plots.
constexpr std::array<int, 4> kTraceIndicator{0, MAIN_CURSOR1TRACE, MAIN_CURSOR2TRACE,
                                             MAIN_CURSOR3TRACE};
// Slot 1 stays 0 in both text tables because ValCurseur writes cursor 1 to its own controls and
// returns before looking here.
constexpr std::array<int, 4> kFreqText{MAIN_DELTAFREQ, 0, MAIN_CURSOR2FREQ, MAIN_CURSOR3FREQ};
constexpr std::array<int, 4> kLevelText{MAIN_DELTALEVEL, 0, MAIN_CURSOR2LEVEL, MAIN_CURSOR3LEVEL};

int mainPanel(const Context& ctx) {
  return ctx.in.app.Panel[MAIN];
}

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// Level readout of cursor k at point i: on the difference trace the true
// difference, not its mid-screen placement.
double cursorLevel(const Instrument& in, int k, int i) {
  // plotCurs 0 is the live trace. In mode 1 the stored value includes the level of the axis
  // middle, so that is taken off again: with the middle at -50, a stored -47 reads 3.
  if (in.display.plotCurs[at(k)] == 0) return in.buffers.niv[at(i)];
  const double stored = in.buffers.nivMem[at(i)];
  const Settings& s = in.settings;
  return s.typMem == 1 ? stored - trace::levelAxisMiddle(s.RefMax, s.dB, s.EchelledB, s.RefdB)
                       : stored;
}

void updateFixedPair(Display& d) {
  // Dragging either cursor of the pair clears slot 0, which stops the difference readouts until
  // both are placed again.
  d.FixCurs[0] = d.FixCurs[2] && d.FixCurs[3] ? 1 : 0;
}

void startDrag(Context& ctx, int panel) {
  Display& d = ctx.in.display;
  // Stays 1 until placeCursor clears it at the commit.
  ctx.in.flags.tempoCurs = 1;
  int k = 1;
  ctx.ui.GetActiveGraphCursor(panel, MAIN_GRAPH, k);
  // With the flag at 0, ValCurseur returns early and RefreshCursorsAfterPlot skips this cursor, so
  // a replot does not pull it away during the drag.
  d.FixCurs[at(k)] = 0;
  updateFixedPair(d);
  ctx.ui.DeleteGraphPlot(panel, MAIN_GRAPH, d.plotPeak, uir::Redraw::Delayed);
}

void placeCursor(Context& ctx, int panel) {
  Display& d = ctx.in.display;
  int k = 1;
  int plot = -1;
  // If the graph reports no point, i stays -1, and the earlier index and readouts are kept.
  int i = -1;
  ctx.ui.GetActiveGraphCursor(panel, MAIN_GRAPH, k);
  ctx.ui.GetGraphCursorIndex(panel, MAIN_GRAPH, k, plot, i);
  d.FixCurs[at(k)] = 1;
  updateFixedPair(d);
  const int plotM = ctx.in.settings.plotM;
  // The plotM test comes first because 0 means the memory trace is off; a plot other than the
  // memory trace counts as live.
  const int onMemory = plotM != 0 && plot == plotM ? 1 : 0;
  if (onMemory != d.plotCurs[at(k)]) {
    d.plotCurs[at(k)] = onMemory;
    // The next peak search examines the trace under cursor 1.
    if (k == 1 && ctx.in.settings.DetectMax != 0) {
      // Entries 0 and 1 of colorTrace belong to the live and memory traces, so the peak table
      // takes the colour of the trace it lists. The loop relies on the ten row controls having
      // consecutive identifiers.
      const int color = d.colorTrace[at(onMemory)];
      const int peaks = ctx.in.app.Panel[PEAKS];
      for (int row = 0; row < 10; ++row) {
        ctx.ui.SetCtrlAttribute(peaks, PEAKS_FREQ1 + row, uir::CtrlAttr::TextColor, color);
        ctx.ui.SetCtrlAttribute(peaks, PEAKS_LEVEL1 + row, uir::CtrlAttr::TextColor, color);
      }
    }
  }
  ctx.ui.SetCtrlVal(panel, kTraceIndicator[at(k)], d.plotCurs[at(k)]);
  if (i != -1) {
    d.indexCurs[at(k)] = i;
    ValCurseur(ctx, k);
    // Moving either cursor of the pair changes the differences. If the other one is not placed,
    // slot 0 is 0 and this call does nothing.
    if (k == 2 || k == 3) ValCurseur(ctx, 0);
  }
  ctx.in.flags.tempoCurs = 0;
}

void showDifferences(Context& ctx, const trace::TraceInputs& in) {
  const Instrument& st = ctx.in;
  const int panel = mainPanel(ctx);
  // Both frequencies come from the stored indices, and the sign is dropped, so it does not matter
  // which cursor is on the left. With Pas2 at 10 or more and Pas1 at 1, points 100 and 250 lie 15
  // MHz apart.
  const double f2 = trace::cursorPointFrequency(st.display.indexCurs[2], in);
  const double f3 = trace::cursorPointFrequency(st.display.indexCurs[3], in);
  ctx.ui.SetCtrlVal(panel, MAIN_DELTAFREQ, trace::cursorFrequencyText(std::abs(f2 - f3)));
  std::array<double, 2> level{};
  for (int c = 2; c <= 3; ++c) {
    int plot = -1;
    int j = -1;
    ctx.ui.GetGraphCursorIndex(panel, MAIN_GRAPH, c, plot, j);
    if (j < 0) return;  // a cursor on no point: keep the last difference
    // Every memory mode reads the memory trace as stored (without the
    // mid-screen placement of the difference trace).
    const bool onMemory = st.settings.plotM != 0 && plot == st.settings.plotM;
    level[at(c - 2)] = onMemory ? st.buffers.nivMem[at(j)] : st.buffers.niv[at(j)];
  }
  // Subtracting a "not measured" marker would give a number that looks like a real difference, so
  // NaN is passed on instead.
  const bool bothMeasured = trace::isMeasured(level[0]) && trace::isMeasured(level[1]);
  ctx.ui.SetCtrlVal(panel, MAIN_DELTALEVEL,
                    trace::deltaLevelText(bothMeasured ? std::abs(level[0] - level[1])
                                                       : std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace

void ValCurseur(Context& ctx, int k) {
  Display& d = ctx.in.display;
  // This also covers k = 0, whose slot is 1 only while cursors 2 and 3 are both placed.
  if (d.FixCurs[at(k)] == 0) return;
  const trace::TraceInputs in = trace::snapshotInputs(ctx.in, static_cast<int>(ctx.in.plan.NbFreq));
  if (k == 0) {
    showDifferences(ctx, in);
    return;
  }
  const int panel = mainPanel(ctx);
  // A reference, so the index fetched from the graph below is stored in the display state and
  // later calls use it too.
  int& index = d.indexCurs[at(k)];
  if (index < 0 || index >= static_cast<int>(in.NbFreq)) {
    int plot = -1;
    ctx.ui.GetGraphCursorIndex(panel, MAIN_GRAPH, k, plot, index);
    // A cursor on no point has nothing to read out yet.
    if (index < 0 || index >= static_cast<int>(in.NbFreq)) return;
  }
  const double f = trace::cursorPointFrequency(index, in);
  const double level = cursorLevel(ctx.in, k, index);
  if (k == 1) {
    ctx.ui.SetCtrlVal(panel, MAIN_CURSORFREQ, f);
    ctx.ui.SetCtrlVal(panel, MAIN_CURSORLEVEL, trace::shownLevel(level));
    return;
  }
  const std::string_view unit = ui::UnitdB[at(ctx.in.settings.dB)];
  ctx.ui.SetCtrlVal(panel, kFreqText[at(k)], trace::cursorFrequencyText(f));
  ctx.ui.SetCtrlVal(panel, kLevelText[at(k)], trace::levelText(level, unit));
}

int Curseur(Context& ctx, int panel, int /*control*/, int event, void* /*callbackData*/,
            int eventData1, int eventData2) {
  switch (event) {
    case uir::EVENT_RIGHT_CLICK:
      trace::RunSpanPopup(ctx, panel, eventData1, eventData2);
      break;
    case uir::EVENT_VAL_CHANGED: {
      // The drawing moves the cursors and reads the levels under the plan lock.
      std::scoped_lock lock(ctx.in.flags.planLock);
      startDrag(ctx, panel);
      break;
    }
    case uir::EVENT_COMMIT: {
      std::scoped_lock lock(ctx.in.flags.planLock);
      placeCursor(ctx, panel);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Only the panel is touched here; SwitchCursorPair clears the FixCurs flags itself.
void ResetCurseur(Context& ctx) {
  const int panel = mainPanel(ctx);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR2TRACE, uir::CtrlAttr::Visible, 0);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR3TRACE, uir::CtrlAttr::Visible, 0);
  for (int control : {MAIN_CURSOR2FREQ, MAIN_CURSOR3FREQ, MAIN_DELTAFREQ, MAIN_CURSOR2LEVEL,
                      MAIN_CURSOR3LEVEL, MAIN_DELTALEVEL}) {
    ctx.ui.SetCtrlVal(panel, control, "");
  }
}

void Maj_Couleur_Curseurs(Context& ctx) {
  const int panel = mainPanel(ctx);
  // Entries 2 and 3 are the colours of cursors 2 and 3, not of traces.
  const auto& color = ctx.in.display.colorTrace;
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor, color[2]);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR2LEVEL, uir::CtrlAttr::TextColor, color[2]);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR3FREQ, uir::CtrlAttr::TextColor, color[3]);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR3LEVEL, uir::CtrlAttr::TextColor, color[3]);
  ctx.ui.SetCursorAttribute(panel, MAIN_GRAPH, 2, uir::CursorAttr::Color, color[2]);
  ctx.ui.SetCursorAttribute(panel, MAIN_GRAPH, 3, uir::CursorAttr::Color, color[3]);
}

void SwitchCursorPair(Context& ctx, int etat) {
  Display& d = ctx.in.display;
  const int panel = mainPanel(ctx);
  std::unique_lock lock(ctx.in.flags.planLock);  // the drawing moves the cursors under it
  d.etatCurs = etat;
  if (etat == 0) {
    ctx.ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::NumCursors, 1);
    ResetCurseur(ctx);
    // Clearing the flags silences ValCurseur and keeps RefreshCursorsAfterPlot off cursors that
    // the graph no longer has.
    d.FixCurs[2] = d.FixCurs[3] = d.FixCurs[0] = 0;
    return;
  }
  // Cursors 2 and 3 must exist before their colour, style and position can be set.
  ctx.ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::NumCursors, 3);
  Maj_Couleur_Curseurs(ctx);
  for (int c = 2; c <= 3; ++c) {
    ctx.ui.SetCursorAttribute(panel, MAIN_GRAPH, c, uir::CursorAttr::PointStyle,
                              uir::VAL_SMALL_DOT);
    ctx.ui.SetCursorAttribute(panel, MAIN_GRAPH, c, uir::CursorAttr::Mode,
                              static_cast<int>(uir::CursorMode::SnapToPoint));
  }
  uir::AxisScaling scaling{};
  double x0 = 0.0;
  double x1 = 0.0;
  ctx.ui.GetAxisScalingMode(panel, MAIN_GRAPH, uir::Axis::X, scaling, x0, x1);
  // The pair starts at one and three quarters of the visible axis: for an axis from 0 to 400, at
  // 100 and 300.
  ctx.ui.SetGraphCursor(panel, MAIN_GRAPH, 2, x0 + (x1 - x0) / 4, -80.0);
  ctx.ui.SetGraphCursor(panel, MAIN_GRAPH, 3, x0 + 3 * (x1 - x0) / 4, -80.0);
  // -1 means no point yet. If a replot comes before the commits below, or they find no point,
  // RefreshCursorsAfterPlot takes the point nearest to each cursor's position.
  d.indexCurs[2] = d.indexCurs[3] = -1;
  d.FixCurs[2] = d.FixCurs[3] = d.FixCurs[0] = 1;
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR2TRACE, uir::CtrlAttr::Visible, 1);
  ctx.ui.SetCtrlAttribute(panel, MAIN_CURSOR3TRACE, uir::CtrlAttr::Visible, 1);
  lock.unlock();  // placing each cursor takes it again
  for (int c = 2; c <= 3; ++c) {
    // placeCursor works on whichever cursor the graph reports as active, so each must be made
    // active before its commit.
    ctx.ui.SetActiveGraphCursor(panel, MAIN_GRAPH, c);
    Curseur(ctx, panel, MAIN_GRAPH, uir::EVENT_COMMIT, nullptr, 0, 0);
  }
}

void RefreshCursorsAfterPlot(Context& ctx) {
  Display& d = ctx.in.display;
  const int panel = mainPanel(ctx);
  const int last = static_cast<int>(ctx.in.plan.NbFreq) - 1;
  for (int k = 1; k <= 3; ++k) {
    if (d.FixCurs[at(k)] == 0) continue;
    int& index = d.indexCurs[at(k)];
    // cursorPlanPoints is the point count at the previous refresh; requiring more than 1 avoids a
    // division by zero. Going from 1001 to 501 points, index 800 becomes 800 * 500 / 1000 = 400.
    if (index > last && d.cursorPlanPoints > 1) {
      // A new plan with fewer points: the same place along the axis, so that
      // the cursors keep their order and spacing and read out real points.
      index = static_cast<int>(
          std::lround(static_cast<double>(index) * last / (d.cursorPlanPoints - 1)));
    }
    if (index < 0 || index > last) {
      // A cursor on no point: the point nearest to where it stands.
      double x = index;
      double y = 0.0;
      ctx.ui.GetGraphCursor(panel, MAIN_GRAPH, k, x, y);
      // x was preset to the index, so it holds a defined value even if the graph does not supply
      // one, and the clamp below brings it into range.
      index = static_cast<int>(std::lround(x));
    }
    // With no points last is -1, and std::clamp needs an upper bound not below the lower one,
    // hence the inner max.
    index = std::clamp(index, 0, std::max(last, 0));
    const int plot = d.plotCurs[at(k)] != 0 ? ctx.in.settings.plotM : d.plotTrace;
    // Fails harmlessly when the memory trace is gone; the cursor stays put.
    ctx.ui.SetGraphCursorIndex(panel, MAIN_GRAPH, k, plot, d.indexCurs[at(k)]);
  }
  // Updated only after the loop, which still needs the previous count for rescaling.
  d.cursorPlanPoints = last + 1;
  if (d.FixCurs[1] != 0) ValCurseur(ctx, 1);
  if (d.etatCurs != 0) {
    ValCurseur(ctx, 2);
    ValCurseur(ctx, 3);
    // The differences come last because the two calls before may still correct the indices they
    // are computed from.
    ValCurseur(ctx, 0);
  }
}

}  // namespace orv
