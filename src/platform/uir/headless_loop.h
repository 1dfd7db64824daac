// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Event loop without a display: sleeps on a condition variable until woken
// or until the next timer is due.

#include <condition_variable>
#include <mutex>

#include "platform/uir/loop_driver.h"

namespace uir {

class HeadlessLoop : public LoopDriver {
 public:
  void Run(LoopHost& host) override;
  void Quit() override;
  void Wake() override;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
  bool quit_ = false;
};

}  // namespace uir
