// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A copy of each trace as it is drawn, for clients that read traces: taken
// on the acquisition thread the moment the drawing is done, and handed out
// whole, so a reader never sees half of one sweep and half of the next.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "state/context.h"
#include "trace/trace_inputs.h"

namespace orv::remote {

struct DrawnTrace {
  trace::TraceInputs inputs;   // the settings it was computed with
  std::vector<double> niv;     // live trace
  std::vector<double> nivMem;  // memory trace; empty while none is shown
  unsigned firstSweep = 0;     // sweepsBegun of its first point
  bool whole = true;           // quasi-peak: every point of one pass measured
};

class DrawnTraceStore {
 public:
  // Observes the instrument's drawing until destroyed.
  explicit DrawnTraceStore(Instrument& in);
  ~DrawnTraceStore();
  DrawnTraceStore(const DrawnTraceStore&) = delete;
  DrawnTraceStore& operator=(const DrawnTraceStore&) = delete;

  // The trace drawn last; null before the first and after the module was
  // lost, until a new one is drawn.
  std::shared_ptr<const DrawnTrace> Latest() const;
  // UI thread: the module is down, so what was drawn is no longer news.
  void NoteModuleLost();
  // No trace since the module was lost.
  bool Lost() const;
  // Traces drawn so far.
  unsigned Drawn() const { return drawn_.load(); }
  // sweepsBegun of the first point of the last whole trace (0: none yet).
  // A trace began after a setting when this exceeds the count noted then.
  unsigned LastWholeFrom() const { return lastWholeFrom_.load(); }

  // The observer: public so a test can drive it.
  void OnDrawn(const Instrument& in, int n);

 private:
  Instrument& in_;
  mutable std::mutex mutex_;
  std::shared_ptr<const DrawnTrace> latest_;
  bool lost_ = false;
  std::atomic<unsigned> drawn_{0};
  std::atomic<unsigned> lastWholeFrom_{0};
};

}  // namespace orv::remote
