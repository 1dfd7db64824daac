// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that moves only when someone sleeps on it or a test advances it.

#include <vector>

#include "platform/bridge/clock.h"

namespace bridge::testing {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(double* now, std::vector<double>* sleeps = nullptr)
      : now_(now), sleeps_(sleeps) {}
  double now() override { return *now_; }
  void sleepUntil(double seconds) override {
    if (sleeps_) sleeps_->push_back(seconds);
    if (seconds > *now_) *now_ = seconds;
  }

 private:
  double* now_;
  std::vector<double>* sleeps_;
};

}  // namespace bridge::testing
