// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/headless_loop.h"

namespace uir {

// Run alternates between dispatching and sleeping; the mutex guards the two flags and is released
// while DispatchPending runs, so a callback can itself call Quit or Wake without deadlock.
void HeadlessLoop::Run(LoopHost& host) {
  std::unique_lock lock(mutex_);
  quit_ = false;
  while (!quit_ && !host.QuitRequested()) {
    // Cleared before dispatching, so that a Wake arriving meanwhile ends the next wait at once.
    woken_ = false;
    lock.unlock();
    const auto next = host.DispatchPending();
    lock.lock();
    if (quit_ || host.QuitRequested()) break;
    const auto ready = [this] { return woken_ || quit_; };
    if (next) {
      cv_.wait_until(lock, *next, ready);
    } else {
      cv_.wait(lock, ready);
    }
  }
}

void HeadlessLoop::Quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  cv_.notify_all();
}

void HeadlessLoop::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  cv_.notify_all();
}

}  // namespace uir
