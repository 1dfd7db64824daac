// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wall time for the bridge backends: reads wait on it for their timeout (and,
// in the simulator, for the bus time of their stream). Tests inject a clock
// that only counts.

#include <chrono>
#include <thread>

namespace bridge {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;  // seconds
  virtual void sleepUntil(double seconds) = 0;
};

class SteadyClock final : public Clock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void sleepUntil(double seconds) override {
    std::this_thread::sleep_until(start_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds)));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace bridge
