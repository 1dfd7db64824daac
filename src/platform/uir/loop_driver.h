// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event loop behind RunUserInterface, abstracted so that a toolkit can
// own it: the headless loop waits on a condition variable, the Qt view runs
// Qt's loop and calls back into the run-time.

#include <chrono>
#include <optional>

namespace uir {

using SteadyTime = std::chrono::steady_clock::time_point;

// What the run-time offers the loop. Called on the UI thread only.
class LoopHost {
 public:
  virtual ~LoopHost() = default;
  // Runs every queued event's callback and every due timer tick, one at a
  // time. Returns when the next timer is due, or nothing when no timer runs.
  virtual std::optional<SteadyTime> DispatchPending() = 0;
  // True once QuitUserInterface was called.
  virtual bool QuitRequested() const = 0;
};

class LoopDriver {
 public:
  virtual ~LoopDriver() = default;
  // Blocks on the calling (UI) thread until Quit(); calls
  // host.DispatchPending() after every Wake() and whenever the deadline it
  // last returned has passed.
  virtual void Run(LoopHost& host) = 0;
  // Any thread: make Run return soon.
  virtual void Quit() = 0;
  // Any thread: events are queued or the next deadline has changed.
  virtual void Wake() = 0;
  // UI thread: let the display catch up (ProcessDrawEvents).
  virtual void ProcessDraw() {}
};

}  // namespace uir
