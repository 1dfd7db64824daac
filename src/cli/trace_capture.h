// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects the traces the acquisition thread draws, without a second path
// through the trace computation: it watches the run-time's model for each
// new live-trace plot on the main graph and copies the levels the
// computation has just left, on the acquisition thread, before the next
// sweep can touch them.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "cli/trace_output.h"
#include "state/context.h"

namespace orv::cli {

class TraceCapture {
 public:
  // Called on the acquisition thread with the number of traces taken so far.
  using Progress = std::function<void(int taken, int wanted)>;

  // Takes `wanted` traces; keeps each until it is handed over when
  // `keepEach`, else only the last.
  TraceCapture(Context& ctx, int wanted, bool keepEach, Progress progress = {});
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // From now on, takes only traces of sweeps begun after the last setting
  // change; call it once every setting has been applied.
  void StartAfterSettings();

  bool Complete() const;
  // Waits at most `timeout` for the last trace; true once they are all taken.
  bool WaitComplete(std::chrono::milliseconds timeout) const;
  // The traces kept and not yet handed over, oldest first; at any time.
  std::vector<CapturedTrace> TakeTraces();

  // The run-time's change listener: public so a test can drive it.
  void OnModelChange();

 private:
  // Called once per new live-trace plot once armed.
  bool SweepBeganAfterSettings(const std::vector<double>& levels);

  Context& ctx_;
  const int wanted_;
  const bool keepEach_;
  Progress progress_;
  mutable std::mutex mutex_;
  mutable std::condition_variable completed_;
  bool armed_ = false;
  unsigned lastSettingSweep_ = 0;  // sweepsBegun when the settings were done
  int lastPlot_ = 0;               // handle of the live-trace plot seen last
  int pointsDrawn_ = 0;            // quasi-peak points drawn since the settings
  int taken_ = 0;
  std::vector<CapturedTrace> traces_;
};

}  // namespace orv::cli
