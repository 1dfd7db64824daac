// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/trace_capture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/uir/runtime.h"
#include "uir_constants.h"

namespace orv::cli {
namespace {

struct LivePlot {
  int handle = 0;
  std::shared_ptr<const std::vector<double>> y;
};

// The live trace is the last Y plot of the main graph, in its own colour
// (the memory trace, when shown, is drawn before it in another).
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

std::vector<double> FirstOf(const std::vector<double>& v, int n) {
  const auto count =
      static_cast<std::size_t>(n) < v.size() ? static_cast<std::size_t>(n) : v.size();
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

TraceCapture::TraceCapture(Context& ctx, int wanted, bool keepEach, Progress progress)
    : ctx_(ctx), wanted_(wanted), keepEach_(keepEach), progress_(std::move(progress)) {
  ctx_.ui.SetChangeListener([this] { OnModelChange(); });
}

TraceCapture::~TraceCapture() {
  ctx_.ui.SetChangeListener({});
}

void TraceCapture::StartAfterSettings() {
  std::lock_guard lock(mutex_);
  lastSettingSweep_ = ctx_.in.flags.sweepsBegun.load();
  armed_ = true;
}

bool TraceCapture::Complete() const {
  std::lock_guard lock(mutex_);
  return taken_ >= wanted_;
}

bool TraceCapture::WaitComplete(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return completed_.wait_for(lock, timeout, [this] { return taken_ >= wanted_; });
}

std::vector<CapturedTrace> TraceCapture::TakeTraces() {
  std::lock_guard lock(mutex_);
  return std::exchange(traces_, {});
}

bool TraceCapture::SweepBeganAfterSettings(const std::vector<double>& levels) {
  const Instrument& in = ctx_.in;
  if (in.flags.ScanEnCours.load() <= 10) return in.flags.sweepsBegun.load() > lastSettingSweep_;
  // Quasi-peak draws once per point measured, from the first point to the
  // last: a trace is whole once its last point has been drawn, every point
  // of that pass was drawn since the settings, and a new plan meanwhile has
  // left no point unmeasured.
  ++pointsDrawn_;
  const int points = static_cast<int>(levels.size());
  return in.flags.indexQPeak.load() == points - 1 && pointsDrawn_ >= points &&
         std::find(levels.begin(), levels.end(), kNotMeasured) == levels.end();
}

void TraceCapture::OnModelChange() {
  // Plots of a trace are made on the acquisition thread only.
  if (ctx_.ui.OnUiThread()) return;
  const int panel = ctx_.in.app.Panel[MAIN];
  const int colour = ctx_.in.display.colorTrace[0];
  const std::optional<LivePlot> plot =
      ctx_.ui.Read([&](const uir::Model& m) { return FindLivePlot(m, panel, colour); });
  int taken = 0;
  {
    std::lock_guard lock(mutex_);
    if (!plot || plot->handle == lastPlot_) return;
    lastPlot_ = plot->handle;
    if (!armed_ || taken_ >= wanted_ || !SweepBeganAfterSettings(*plot->y)) return;
    const int n = static_cast<int>(plot->y->size());
    // The computation that drew this plot has finished with the buffers and
    // the next sweep has not begun: they hold exactly this trace.
    CapturedTrace t{trace::snapshotInputs(ctx_.in, n), *plot->y, FirstOf(ctx_.in.buffers.nivMem, n),
                    std::chrono::system_clock::now()};
    if (!keepEach_) traces_.clear();
    traces_.push_back(std::move(t));
    taken = ++taken_;
  }
  if (progress_) progress_(taken, wanted_);
  if (taken == wanted_) completed_.notify_all();
}

}  // namespace orv::cli
