// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/drawn_trace_store.h"

#include <algorithm>

namespace orv::remote {
namespace {

// Copies each trace as it is drawn into a new object and swaps that in under a mutex, so a reader
// holding an earlier pointer keeps an unchanged trace. The constructor hooks the instrument's
// observer and the destructor unhooks it. The counters move only after the swap, so whoever sees
// them change can rely on the trace having been stored.
std::vector<double> FirstOf(const std::vector<double>& v, int n) {
  const auto count = std::min(v.size(), static_cast<std::size_t>(std::max(n, 0)));
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

DrawnTraceStore::DrawnTraceStore(Instrument& in) : in_(in) {
  std::lock_guard lock(in_.traceObserver.lock);
  in_.traceObserver.drawn = [this](const Instrument& i, int n) { OnDrawn(i, n); };
}

DrawnTraceStore::~DrawnTraceStore() {
  std::lock_guard lock(in_.traceObserver.lock);
  in_.traceObserver.drawn = nullptr;
}

std::shared_ptr<const DrawnTrace> DrawnTraceStore::Latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void DrawnTraceStore::NoteModuleLost() {
  std::lock_guard lock(mutex_);
  latest_ = nullptr;
  lost_ = true;
}

bool DrawnTraceStore::Lost() const {
  std::lock_guard lock(mutex_);
  return lost_;
}

void DrawnTraceStore::OnDrawn(const Instrument& in, int n) {
  auto t = std::make_shared<DrawnTrace>();
  t->inputs = trace::snapshotInputs(in, n);
  t->niv = FirstOf(in.buffers.niv, n);
  if (in.settings.plotM != 0) t->nivMem = FirstOf(in.buffers.nivMem, n);
  const unsigned sweep = in.flags.sweepsBegun.load();
  t->firstSweep = sweep;
  if (t->inputs.quasiPeak()) {
    // One point per sweep; the drawing has moved the index past the point
    // just measured, back to 0 after the last one.
    const bool lastPoint = in.flags.indexQPeak.load() == 0;
    t->whole = lastPoint && std::find(t->niv.begin(), t->niv.end(), kNotMeasured) == t->niv.end();
    // The pass took one sweep per point: with 200 points and 500 sweeps begun, it started at sweep
    // 301. A count below n gives 0.
    t->firstSweep = sweep >= static_cast<unsigned>(n) ? sweep - static_cast<unsigned>(n) + 1 : 0;
  }
  const bool whole = t->whole;
  const unsigned from = t->firstSweep;
  {
    std::lock_guard lock(mutex_);
    latest_ = std::move(t);
    lost_ = false;
  }
  drawn_.fetch_add(1);
  // An incomplete quasi-peak pass leaves the old number, so it cannot end a wait for a whole
  // trace.
  if (whole) lastWholeFrom_.store(from);
}

}  // namespace orv::remote
