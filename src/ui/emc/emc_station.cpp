// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/emc/emc_station.h"

#include <fmt/format.h>

#include <algorithm>

#include "files/configuration_state.h"
#include "files/lecture_config.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "trace/trace_computation.h"
#include "ui/setup/setup_items.h"
#include "uir_constants.h"

namespace orv::emc {
namespace {

constexpr int kZeroSpan = 0;
// MAIN_SWEEP 200 ms: a zero-span search catches pulses repeating at 10 Hz.
constexpr int kSearchSweep = 3;
constexpr int kRbw120k = 1;       // MAIN_RBW entry
constexpr int kUnitDbuv = 1;
// No sweep drawn for this long beyond what is asked: the instrument has
// stopped answering.
constexpr auto kStall = std::chrono::seconds(30);

EmcStation::Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<EmcStation::Clock::duration>(std::chrono::duration<double>(s));
}

// The acquisition holds, so no sweep is in flight: the reset the next
// drawing would make for the new plan (throwing that sweep away) is made
// now, and the next sweep, which takes the new plan, is drawn.
void ResetForThePlanNow(Instrument& in) {
  std::lock_guard lock(in.flags.planLock);
  if (trace::resetForNewTrace(in)) in.views.waterfall.clearForNewPlan();
}

}  // namespace

EmcStation::EmcStation(Context& ctx, ScanSequencer sequencer)
    : ctx_(ctx), sequencer_(std::move(sequencer)) {}

EmcStation::~EmcStation() {
  if (!observing_) return;
  std::lock_guard lock(ctx_.in.traceObserver.lock);
  ctx_.in.traceObserver.drawn = observerBefore_;
}

void EmcStation::OnDrawn(const Instrument& in, int n) {
  // The plan lock is held: the plan is the one this trace was drawn with.
  Drawn d;
  d.sweep = in.flags.sweepsBegun.load();
  const auto count = static_cast<std::size_t>(std::max(0, n));
  d.levels.assign(in.buffers.niv.begin(),
                  in.buffers.niv.begin() + static_cast<std::ptrdiff_t>(
                                               std::min(count, in.buffers.niv.size())));
  d.startMHz = in.plan.Offset;
  d.stepMHz = in.plan.Pas > 0 ? 1.0 / in.plan.Pas : 0.0;
  d.quasiPeak = in.flags.ScanEnCours.load() > 10;
  std::lock_guard lock(drawnLock_);
  drawn_ = std::move(d);
}

void EmcStation::Begin() {
  begun_ = true;
  const int panel = ctx_.in.app.Panel[MAIN];
  before_ = files::CaptureConfiguration(ctx_.in);
  ctx_.ui.GetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, intervalBefore_);
  {
    // Whoever observed the drawing before (remote control) still sees it.
    std::lock_guard lock(ctx_.in.traceObserver.lock);
    observerBefore_ = ctx_.in.traceObserver.drawn;
    ctx_.in.traceObserver.drawn = [this, before = observerBefore_](const Instrument& in, int n) {
      if (before) before(in, n);
      OnDrawn(in, n);
    };
    observing_ = true;
  }
  // Levels in dBµV, every sweep on its own (no averaging), one sweep at a time.
  const int menu = ctx_.in.app.menu;
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_DBM + kUnitDbuv, panel);
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_AVGNONE, panel);
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_SINGLE, panel);
  lastProgress_ = Clock::now();
}

// Between sweeps: held after the last one (single sweep), or measuring
// quasi-peak points, which the settings end at once.
bool EmcStation::ReadyForSettings() const {
  return ctx_.in.settings.RunStop.load() != 0 || ctx_.in.flags.ScanEnCours.load() > 10;
}

void EmcStation::Apply(const Request& r) {
  const int panel = ctx_.in.app.Panel[MAIN];
  const int menu = ctx_.in.app.menu;
  const auto commit = [&](int control, auto value) {
    ctx_.ui.SetCtrlVal(panel, control, value);
    CallCtrlCallback(ctx_.ui, panel, control, uir::EVENT_COMMIT);
  };
  if (ctx_.in.flags.ScanEnCours.load() > 10) {
    CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_PEAK, panel);
    CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_SINGLE, panel);
  }
  if (r.kind == RequestKind::PreviewSweep) {
    commit(MAIN_SPAN, static_cast<int>(r.sub.spanMHz));
    commit(MAIN_CENTER, r.sub.centerMHz);
    commit(MAIN_SWEEP, r.sub.sweepIndex);
    if (!previewStart_) previewStart_ = Clock::now();
  } else {
    commit(MAIN_SPAN, kZeroSpan);
    // The quasi-peak mode tunes to the 100 kHz step at or below the centre:
    // 10 kHz above the grid point leaves no doubt in the rounding.
    commit(MAIN_CENTER, r.kind == RequestKind::QuasiPeak ? r.freqMHz + 0.01 : r.freqMHz);
    commit(MAIN_SWEEP, kSearchSweep);
  }
  ctx_.ui.SetCtrlIndex(panel, MAIN_RBW, kRbw120k);
  CallCtrlCallback(ctx_.ui, panel, MAIN_RBW, uir::EVENT_COMMIT);
  armedAt_ = ctx_.in.flags.sweepsBegun.load();
  if (r.kind == RequestKind::QuasiPeak) {
    // Each tick reads the detector and empties it: a reading is one dwell.
    // The mode starts while the acquisition holds, so no peak sweep comes
    // between; then ticks follow each other without a hold.
    ctx_.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, r.dwellS);
    CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_QPEAK, panel);
    ResetForThePlanNow(ctx_.in);
    armedAt_ = ctx_.in.flags.sweepsBegun.load();
    CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_CONTINUOUS, panel);
  } else {
    ResetForThePlanNow(ctx_.in);
    setup::ToggleRunStop(ctx_, panel);  // held: one sweep with these settings
  }
  applied_ = true;
  since_ = Clock::now();
}

bool EmcStation::DrawnSince() const {
  std::lock_guard lock(drawnLock_);
  return drawn_.sweep > armedAt_;
}

bool EmcStation::TakeSweep(const Request& r) {
  Drawn d;
  {
    std::lock_guard lock(drawnLock_);
    if (drawn_.sweep <= armedAt_ || drawn_.levels.empty() || drawn_.quasiPeak) return false;
    d = std::move(drawn_);
    drawn_ = {};
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - since_).count();
  if (r.kind == RequestKind::PreviewSweep) {
    if (d.stepMHz > kMaxPreviewStepMHz + 1e-9 || d.stepMHz <= 0.0) {
      failure_ = fmt::format(
          "the instrument's plan steps {:.0f} kHz, more than half the resolution bandwidth",
          d.stepMHz * 1000.0);
      return false;
    }
    sequencer_.DeliverSweep(d.levels, d.startMHz, d.stepMHz, seconds);
    ++previewSweeps_;
    previewSeconds_ = std::chrono::duration<double>(Clock::now() - *previewStart_).count();
  } else {
    sequencer_.DeliverLevel(*std::max_element(d.levels.begin(), d.levels.end()), seconds);
  }
  return true;
}

bool EmcStation::TakeQuasiPeak() {
  std::vector<double> measured;
  {
    std::lock_guard lock(drawnLock_);
    if (drawn_.sweep <= armedAt_ || !drawn_.quasiPeak) return false;
    // The mode's start cleared the readings: those measured are this request's.
    for (double v : drawn_.levels) {
      if (v > kNotMeasured) measured.push_back(v);
    }
  }
  if (static_cast<int>(measured.size()) < kQuasiPeakDwells) return false;
  const double seconds = std::chrono::duration<double>(Clock::now() - since_).count();
  sequencer_.DeliverLevel(*std::max_element(measured.begin(), measured.begin() + kQuasiPeakDwells),
                          seconds);
  std::lock_guard lock(drawnLock_);
  drawn_ = {};
  return true;
}

void EmcStation::End() {
  ended_ = true;
  if (!sequencer_.Done()) sequencer_.Stop();
  if (observing_) {
    std::lock_guard lock(ctx_.in.traceObserver.lock);
    ctx_.in.traceObserver.drawn = observerBefore_;
    observing_ = false;
  }
  if (ctx_.in.module.ComI2C == 0) return;
  const int panel = ctx_.in.app.Panel[MAIN];
  if (ctx_.in.flags.ScanEnCours.load() > 10) {
    CallMenuCallback(ctx_.ui, ctx_.in.app.menu, MAINMENU_SETUP_PEAK, panel);
  }
  ctx_.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, intervalBefore_);
  if (before_) files::Lecture_config(ctx_, *before_);
}

bool EmcStation::Poll() {
  if (ended_) return false;
  if (!begun_) Begin();
  if (ctx_.in.module.ComI2C == 0) failure_ = "the module is no longer answering";
  const std::optional<Request> r = sequencer_.Next();
  // A quasi-peak reading takes its dwells; a sweep at most a second of bus.
  const auto allowed =
      kStall + (r && r->kind == RequestKind::QuasiPeak ? Seconds(4 * r->dwellS) : Clock::duration{});
  if (failure_.empty() && Clock::now() - lastProgress_ > allowed) {
    failure_ = "the instrument stopped sweeping";
  }
  if (!r || stopAsked_ || !failure_.empty()) {
    End();
    return false;
  }
  if (!applied_) {
    if (ReadyForSettings()) Apply(*r);
    return true;
  }
  const bool taken = r->kind == RequestKind::QuasiPeak ? TakeQuasiPeak() : TakeSweep(*r);
  // Held again without a drawing (a plan made meanwhile threw the sweep
  // away): one more sweep.
  if (!taken && failure_.empty() && r->kind != RequestKind::QuasiPeak &&
      ctx_.in.settings.RunStop.load() != 0 && !DrawnSince()) {
    ResetForThePlanNow(ctx_.in);
    armedAt_ = ctx_.in.flags.sweepsBegun.load();
    setup::ToggleRunStop(ctx_, ctx_.in.app.Panel[MAIN]);
  }
  if (!failure_.empty()) {
    End();
    return false;
  }
  if (taken) {
    applied_ = false;
    lastProgress_ = Clock::now();
  }
  return true;
}

}  // namespace orv::emc
