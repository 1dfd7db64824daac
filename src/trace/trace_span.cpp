// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_span.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/uir/runtime.h"
#include "trace/graph_cursors.h"
#include "trace/marker_trace.h"
#include "trace/peak_search.h"
#include "trace/readout_formats.h"
#include "trace/remote_file.h"
#include "trace/trace_computation.h"
#include "trace/trace_inputs.h"
#include "trace/waterfall_feed.h"
#include "uir_constants.h"

namespace orv {
namespace {

constexpr int kDarkRed = 0x800000;
constexpr int kDarkBlue = 0x000080;
constexpr int kBlue = 0x0000FF;
// How often the drawing looks again whether a cursor drag has ended.
constexpr double kDragPollSeconds = 0.005;

std::span<const double> first(const std::vector<double>& v, int n) {
  return std::span<const double>(v).first(static_cast<std::size_t>(n));
}

int plotTraceOf(Context& ctx, int panel, std::span<const double> levels, int color) {
  return ctx.ui.PlotY(panel, MAIN_GRAPH, levels, ctx.in.display.styleTrace, uir::VAL_NO_POINT,
                      uir::VAL_SOLID, 1, color);
}

// Marks the quasi-peak point just measured and moves on to the next one.
void drawQuasiPeakPosition(Context& ctx, int panel, unsigned NbFreq, unsigned Pas1) {
  std::atomic<int>& index = ctx.in.flags.indexQPeak;
  int current = index.load();
  const double x = static_cast<double>(current * static_cast<int>(Pas1));
  ctx.ui.PlotLine(panel, MAIN_GRAPH, x, -200.0, x, 200.0, kBlue);
  // A restart from point 0 set by the UI thread meanwhile wins over the advance.
  index.compare_exchange_strong(current, current >= static_cast<int>(NbFreq) - 1 ? 0 : current + 1);
}

// False when the program is quitting during the wait.
bool waitForCursorDrag(Context& ctx) {
  const Flags& f = ctx.in.flags;
  while (f.tempoCurs.load() != 0) {
    if (f.ScanEnCours.load() == 0) return false;
    ctx.ui.Delay(kDragPollSeconds);
  }
  return f.ScanEnCours.load() != 0;
}

void drawPeakTable(Context& ctx, int panel, const trace::TraceInputs& in) {
  const Instrument& st = ctx.in;
  const bool onMemory = st.display.plotCurs[1] != 0;
  const std::span<const double> levels = first(onMemory ? st.buffers.nivMem : st.buffers.niv, in.n);
  const int peaks = st.app.Panel[PEAKS];
  const std::vector<int> list = trace::peakList(levels, in, st.markers.settings);
  const std::vector<trace::PeakEntry> table =
      trace::peakTable(levels, list, onMemory, st.settings.nbMaxAff, in);
  for (std::size_t j = 0; j < table.size(); ++j) {
    const int row = static_cast<int>(j);
    ctx.ui.SetCtrlVal(peaks, PEAKS_FREQ1 + row, table[j].frequencyText);
    ctx.ui.SetCtrlVal(peaks, PEAKS_LEVEL1 + row, table[j].levelText);
    ctx.ui.PlotPoint(panel, MAIN_GRAPH, table[j].x, table[j].y, uir::VAL_SOLID_DIAMOND,
                     onMemory ? kDarkBlue : kDarkRed);
  }
  // Fewer distinct signals than rows: the rows left over stay empty.
  for (int row = static_cast<int>(table.size()); row < std::clamp(st.settings.nbMaxAff, 0, 10);
       ++row) {
    ctx.ui.SetCtrlVal(peaks, PEAKS_FREQ1 + row, std::string());
    ctx.ui.SetCtrlVal(peaks, PEAKS_LEVEL1 + row, std::string());
  }
}

}  // namespace

void TraceSpan(Context& ctx, int n) {
  Instrument& st = ctx.in;
  const int panel = st.app.Panel[MAIN];
  // A plan made while this runs waits until the drawing is done, and one
  // made before finds NewTrace raised: a sweep is drawn with its own plan.
  std::unique_lock plan(st.flags.planLock);
  if (trace::resetForNewTrace(st)) {
    st.views.waterfall.clearForNewPlan();
    ctx.ui.DeleteGraphPlot(panel, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Immediate);
    return;
  }
  const trace::TraceInputs in = trace::snapshotInputs(st, n);
  const trace::ComputedTrace computed = trace::computeTrace(st, in);

  ctx.ui.DeleteGraphPlot(panel, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Delayed);
  if (in.plotM != 0) {
    const int handle =
        plotTraceOf(ctx, panel, first(st.buffers.nivMemAff, n), st.display.colorTrace[1]);
    // Switched off meanwhile: keep it off.
    if (st.settings.plotM != 0) st.settings.plotM = handle;
  }
  st.display.plotTrace =
      plotTraceOf(ctx, panel, first(st.buffers.niv, n), st.display.colorTrace[0]);
  RefreshCursorsAfterPlot(ctx);
  // A quasi-peak pass is one waterfall row once its last point is in.
  const bool sweepComplete =
      !in.quasiPeak() || st.flags.indexQPeak.load() >= static_cast<int>(in.NbFreq) - 1;
  if (in.quasiPeak()) drawQuasiPeakPosition(ctx, panel, in.NbFreq, in.Pas1);
  if (sweepComplete) trace::feedWaterfall(st, in, first(st.buffers.niv, n), ctx.ui.Timer());

  // The operator's drag ends on the UI thread, which may need the plan lock.
  plan.unlock();
  if (!waitForCursorDrag(ctx)) return;
  plan.lock();
  if (st.flags.NewTrace.load() != 0) return;  // the next sweep starts afresh

  st.display.plotPeak = ctx.ui.PlotPoint(panel, MAIN_GRAPH, computed.maximum.xMax,
                                         computed.extremes.max, uir::VAL_SOLID_DIAMOND, kDarkRed);
  ctx.ui.SetCtrlVal(panel, MAIN_MAXFREQ, computed.maximum.freqPeak);
  ctx.ui.SetCtrlVal(panel, MAIN_MAXLEVEL, trace::shownLevel(computed.extremes.max));
  if (st.settings.DetectMax != 0) drawPeakTable(ctx, panel, in);
  {
    std::lock_guard observer(st.traceObserver.lock);
    if (st.traceObserver.drawn) st.traceObserver.drawn(st, n);
    if (st.traceObserver.record) st.traceObserver.record(st, n);
  }

  if (st.settings.OptMem != 0) {
    trace::TraceInputs now = in;
    now.plotM = st.settings.plotM;  // the column form follows the memory display now
    trace::writeRemoteFile(
        ctx, trace::remoteRecord(now, first(st.buffers.niv, n), first(st.buffers.nivMem, n)));
  }
}

}  // namespace orv
