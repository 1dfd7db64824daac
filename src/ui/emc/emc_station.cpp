#include "ui/emc/emc_station.h"

#include <algorithm>
#include <fmt/format.h>

#include "files/configuration_state.h"
#include "files/lecture_config.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "uir_constants.h"

namespace orv::emc {
namespace {

constexpr int kZeroSpan = 0;
constexpr int kFastestSweep = 0;  // MAIN_SWEEP 30 ms
constexpr int kRbw120k = 1;       // MAIN_RBW entry
constexpr int kUnitDbuv = 1;
// No sweep begun for this long: the instrument has stopped answering.
constexpr auto kStall = std::chrono::seconds(30);

struct LivePlot {
  int handle = 0;
  std::shared_ptr<const std::vector<double>> y;
};

// The live trace is the main graph's last Y plot in the trace colour.
std::optional<LivePlot> FindLivePlot(const uir::Model& m, int panel, int colour) {
  const auto p = m.panels.find(panel);
  if (p == m.panels.end()) return std::nullopt;
  const auto c = p->second.controls.find(MAIN_GRAPH);
  if (c == p->second.controls.end()) return std::nullopt;
  const auto& plots = c->second.graph.plots;
  for (auto it = plots.rbegin(); it != plots.rend(); ++it) {
    if (it->kind != uir::Plot::Kind::Y) continue;
    if (it->color != colour || !it->y) return std::nullopt;
    return LivePlot{it->handle, it->y};
  }
  return std::nullopt;
}

}  // namespace

EmcStation::EmcStation(Context& ctx, ScanSequencer sequencer)
    : ctx_(ctx), sequencer_(std::move(sequencer)) {}

void EmcStation::Begin() {
  begun_ = true;
  const int panel = ctx_.in.app.Panel[MAIN];
  before_ = files::CaptureConfiguration(ctx_.in);
  ctx_.ui.GetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, intervalBefore_);
  // Levels in dBµV, every sweep on its own (no averaging), sweeping on.
  const int menu = ctx_.in.app.menu;
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_DBM + kUnitDbuv, panel);
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_AVGNONE, panel);
  CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_CONTINUOUS, panel);
  if (ctx_.in.settings.RunStop.load() != 0) ctx_.in.settings.RunStop = 0;
  lastProgress_ = Clock::now();
  lastSweeps_ = ctx_.in.flags.sweepsBegun.load();
}

void EmcStation::Apply(const Request& r) {
  const int panel = ctx_.in.app.Panel[MAIN];
  const int menu = ctx_.in.app.menu;
  const auto commit = [&](int control, auto value) {
    ctx_.ui.SetCtrlVal(panel, control, value);
    CallCtrlCallback(ctx_.ui, panel, control, uir::EVENT_COMMIT);
  };
  const bool quasiPeakNow = ctx_.in.flags.ScanEnCours.load() > 10;
  if (quasiPeakNow) CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_PEAK, panel);
  if (r.kind == RequestKind::PreviewSweep) {
    commit(MAIN_SPAN, static_cast<int>(r.sub.spanMHz));
    commit(MAIN_CENTER, r.sub.centerMHz);
    commit(MAIN_SWEEP, r.sub.sweepIndex);
  } else {
    commit(MAIN_SPAN, kZeroSpan);
    commit(MAIN_CENTER, r.freqMHz);
    commit(MAIN_SWEEP, kFastestSweep);
  }
  ctx_.ui.SetCtrlIndex(panel, MAIN_RBW, kRbw120k);
  CallCtrlCallback(ctx_.ui, panel, MAIN_RBW, uir::EVENT_COMMIT);
  if (r.kind == RequestKind::QuasiPeak) {
    // Each tick reads the detector and empties it: a reading is one dwell.
    ctx_.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, r.dwellS);
    CallMenuCallback(ctx_.ui, menu, MAINMENU_SETUP_QPEAK, panel);
  }
  applied_ = true;
  armedAt_ = ctx_.in.flags.sweepsBegun.load();
  since_ = Clock::now();
}

// A sweep begun after the settings has been drawn once a later one began.
bool EmcStation::TakeSweep(const Request& r) {
  if (ctx_.in.flags.sweepsBegun.load() < armedAt_ + 2) return false;
  const int panel = ctx_.in.app.Panel[MAIN];
  const int colour = ctx_.in.display.colorTrace[0];
  const auto plot = ctx_.ui.Read([&](const uir::Model& m) { return FindLivePlot(m, panel, colour); });
  if (!plot) return false;
  double startMHz = 0.0;
  double stepMHz = 0.0;
  unsigned points = 0;
  {
    std::lock_guard lock(ctx_.in.flags.planLock);
    startMHz = ctx_.in.plan.Offset;
    stepMHz = ctx_.in.plan.Pas > 0 ? 1.0 / ctx_.in.plan.Pas : 0.0;
    points = ctx_.in.plan.NbFreq;
  }
  if (plot->y->size() < points) return false;
  const std::span<const double> levels(plot->y->data(), points);
  const double seconds = std::chrono::duration<double>(Clock::now() - since_).count();
  if (r.kind == RequestKind::PreviewSweep) {
    if (stepMHz > kMaxPreviewStepMHz + 1e-9 || stepMHz <= 0.0) {
      failure_ = fmt::format("the instrument's plan steps {:.0f} kHz, more than half the "
                             "resolution bandwidth",
                             stepMHz * 1000.0);
      return false;
    }
    previewSeconds_ += seconds;
    sequencer_.DeliverSweep(levels, startMHz, stepMHz, seconds);
  } else {
    sequencer_.DeliverLevel(*std::max_element(levels.begin(), levels.end()), seconds);
  }
  return true;
}

bool EmcStation::TakeQuasiPeak() {
  const int panel = ctx_.in.app.Panel[MAIN];
  const int colour = ctx_.in.display.colorTrace[0];
  const auto plot = ctx_.ui.Read([&](const uir::Model& m) { return FindLivePlot(m, panel, colour); });
  if (!plot) return false;
  // The mode's start cleared the readings: those measured are this request's.
  std::vector<double> measured;
  for (double v : *plot->y) {
    if (v > kNotMeasured && v > -199.0) measured.push_back(v);
  }
  if (static_cast<int>(measured.size()) < kQuasiPeakDwells) return false;
  const double seconds = std::chrono::duration<double>(Clock::now() - since_).count();
  sequencer_.DeliverLevel(*std::max_element(measured.begin(), measured.begin() + kQuasiPeakDwells),
                          seconds);
  return true;
}

void EmcStation::End() {
  ended_ = true;
  if (!sequencer_.Done()) sequencer_.Stop();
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
  const unsigned sweeps = ctx_.in.flags.sweepsBegun.load();
  if (sweeps != lastSweeps_) {
    lastSweeps_ = sweeps;
    lastProgress_ = Clock::now();
  }
  const std::optional<Request> r = sequencer_.Next();
  const bool quasiPeak = r && r->kind == RequestKind::QuasiPeak;
  // Quasi-peak points come one per dwell, not one per sweep.
  const auto allowed = quasiPeak ? std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(4 * r->dwellS)) +
                                       kStall
                                 : std::chrono::duration_cast<Clock::duration>(kStall);
  if (failure_.empty() && applied_ && Clock::now() - (quasiPeak ? since_ : lastProgress_) > allowed) {
    failure_ = "the instrument stopped sweeping";
  }
  if (!r || stopAsked_ || !failure_.empty()) {
    End();
    return false;
  }
  if (!applied_) {
    Apply(*r);
    return true;
  }
  const bool taken = quasiPeak ? TakeQuasiPeak() : TakeSweep(*r);
  if (!failure_.empty()) {
    End();
    return false;
  }
  if (taken) applied_ = false;
  return true;
}

}  // namespace orv::emc
