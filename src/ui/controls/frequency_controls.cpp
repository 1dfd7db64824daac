// SPDX-License-Identifier: GPL-3.0-or-later
// The start, centre and stop frequencies, the span and the sweep time: the
// three frequencies stay consistent with the span, the one the operator set
// last is kept, and every change re-plans the sweep.

#include <mutex>

#include "platform/uir/runtime.h"
#include "sweep/planning/calcul_param.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/status_indicators.h"
#include "ui/controls/control_branches.h"
#include "uir_constants.h"

namespace orv::controls {

namespace {

constexpr double kTopFrequency = 1000.0;  // MHz
constexpr unsigned kQuasiPeakMaxSpan = 100;

enum RepFreqField { kCentre = 0, kStart = 1, kStop = 2 };

double ValueOf(uir::Runtime& ui, int panel, int control) {
  double v = 0.0;
  ui.GetCtrlVal(panel, control, v);
  return v;
}

unsigned SpanShown(uir::Runtime& ui, int panel) {
  int span = 0;
  ui.GetCtrlVal(panel, MAIN_SPAN, span);
  return static_cast<unsigned>(span);
}

// The acquisition reads these at the start of a sweep. A sweep under way
// was run with the old ones: it is discarded, not drawn with the new span or
// sweep time before the new plan is in force.
void StorePlanInputs(Instrument& in, double Freq, unsigned Span) {
  std::scoped_lock lock(in.flags.planLock);
  in.settings.Freq = Freq;
  in.settings.Span = Span;
  in.flags.NewTrace = 1;
}

void StoreSweep(Instrument& in, unsigned Sweep) {
  std::scoped_lock lock(in.flags.planLock);
  in.settings.Sweep = Sweep;
  in.flags.NewTrace = 1;
}

// A numeric outside its new limit takes the limit.
void SetLimit(uir::Runtime& ui, int panel, int control, uir::CtrlAttr limit, double bound) {
  ui.SetCtrlAttribute(panel, control, limit, bound);
  const double v = ValueOf(ui, panel, control);
  const bool outside = limit == uir::CtrlAttr::MaxValue ? v > bound : v < bound;
  if (outside) ui.SetCtrlVal(panel, control, bound);
}

void MemoryTraceOff(Context& ctx, int panel) {
  CallMenuCallback(ctx.ui, ctx.in.app.menu, MAINMENU_OPTIONS_MEMOFF, panel);
}

int SpanIndexShown(uir::Runtime& ui, int panel) {
  int index = 0;
  ui.GetCtrlIndex(panel, MAIN_SPAN, index);
  return index;
}

unsigned SweepShown(uir::Runtime& ui, int panel) {
  int sweep = 0;
  ui.GetCtrlVal(panel, MAIN_SWEEP, sweep);
  return static_cast<unsigned>(sweep);
}

}  // namespace

void OnCenter(Context& ctx, int panel) {
  uir::Runtime& ui = ctx.ui;
  ctx.in.settings.RepFreq = kCentre;
  const double freq = ValueOf(ui, panel, MAIN_CENTER);
  const unsigned span = SpanShown(ui, panel);
  StorePlanInputs(ctx.in, freq, span);
  ui.SetCtrlVal(panel, MAIN_START, freq - span / 2.0);
  ui.SetCtrlVal(panel, MAIN_STOP, freq + span / 2.0);
  CalculParam(ctx, kKeepSteps);
  MemoryTraceOff(ctx, panel);
}

void OnStart(Context& ctx, int panel) {
  uir::Runtime& ui = ctx.ui;
  ctx.in.settings.RepFreq = kStart;
  const double start = ValueOf(ui, panel, MAIN_START);
  const unsigned span = SpanShown(ui, panel);
  StorePlanInputs(ctx.in, start + span / 2.0, span);
  ui.SetCtrlVal(panel, MAIN_CENTER, start + span / 2.0);
  ui.SetCtrlVal(panel, MAIN_STOP, start + span);
  CalculParam(ctx, kKeepSteps);
  MemoryTraceOff(ctx, panel);
}

void OnStop(Context& ctx, int panel) {
  uir::Runtime& ui = ctx.ui;
  ctx.in.settings.RepFreq = kStop;
  const double stop = ValueOf(ui, panel, MAIN_STOP);
  const unsigned span = SpanShown(ui, panel);
  StorePlanInputs(ctx.in, stop - span / 2.0, span);
  ui.SetCtrlVal(panel, MAIN_CENTER, stop - span / 2.0);
  ui.SetCtrlVal(panel, MAIN_START, stop - span);
  CalculParam(ctx, kKeepSteps);
  MemoryTraceOff(ctx, panel);
}

void OnSpan(Context& ctx, int panel) {
  uir::Runtime& ui = ctx.ui;
  Instrument& in = ctx.in;
  unsigned span = SpanShown(ui, panel);
  // Quasi-peak measures point by point: wider spans would take too long.
  if (in.flags.ScanEnCours > 10 && span > kQuasiPeakMaxSpan) {
    span = kQuasiPeakMaxSpan;
    ui.SetCtrlVal(panel, MAIN_SPAN, static_cast<int>(span));
  }
  const int index = SpanIndexShown(ui, panel);
  StoreSweep(in, SweepShown(ui, panel));
  if (span == 1000) ui.SetCtrlVal(panel, MAIN_CENTER, kTopFrequency / 2);

  const double half = span / 2.0;
  SetLimit(ui, panel, MAIN_CENTER, uir::CtrlAttr::MaxValue, kTopFrequency - half);
  SetLimit(ui, panel, MAIN_CENTER, uir::CtrlAttr::MinValue, half);
  SetLimit(ui, panel, MAIN_START, uir::CtrlAttr::MaxValue, kTopFrequency - span);
  SetLimit(ui, panel, MAIN_STOP, uir::CtrlAttr::MinValue, span);

  double freq = 0.0;
  switch (in.settings.RepFreq) {
    case kStart: {
      const double start = ValueOf(ui, panel, MAIN_START);
      freq = start + half;
      ui.SetCtrlVal(panel, MAIN_CENTER, freq);
      ui.SetCtrlVal(panel, MAIN_STOP, start + span);
      break;
    }
    case kStop: {
      const double stop = ValueOf(ui, panel, MAIN_STOP);
      freq = stop - half;
      ui.SetCtrlVal(panel, MAIN_START, stop - span);
      ui.SetCtrlVal(panel, MAIN_CENTER, freq);
      break;
    }
    default:
      freq = ValueOf(ui, panel, MAIN_CENTER);
      ui.SetCtrlVal(panel, MAIN_START, freq - half);
      ui.SetCtrlVal(panel, MAIN_STOP, freq + half);
      break;
  }
  StorePlanInputs(in, freq, span);
  CalculParam(ctx, index);
  MessageUncal(ctx);
  MemoryTraceOff(ctx, panel);
}

void OnSweep(Context& ctx, int panel) {
  const int index = SpanIndexShown(ctx.ui, panel);
  StoreSweep(ctx.in, SweepShown(ctx.ui, panel));
  CalculParam(ctx, index);
  MessageUncal(ctx);
  MemoryTraceOff(ctx, panel);
}

}  // namespace orv::controls
