// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Minimal chips for the simulated bus in tests that look at the traffic
// rather than at the module's physics.

#include <cstdint>
#include <functional>

#include "sim/core/i2c_target.h"

namespace orv::testing {

// A chip that takes everything; `onWrite` sees each byte written to it.
class Sink final : public sim::I2cTarget {
 public:
  std::function<void()> onWrite;
  void writeByte(std::uint8_t, std::uint8_t, double) override {
    if (onWrite) onWrite();
  }
  std::uint8_t readByte(std::uint8_t, double) override { return 0; }
};

// A detector converter that answers its n-th reading with `first` + n (mod
// 256), or always `first` when `counting` is false, so tests can tell which
// reading landed where.
class CountingDetector final : public sim::I2cTarget {
 public:
  explicit CountingDetector(std::uint8_t first = 0, bool counting = true)
      : next_(first), counting_(counting) {}
  void writeByte(std::uint8_t, std::uint8_t, double) override {}
  std::uint8_t readByte(std::uint8_t, double) override {
    return counting_ ? next_++ : next_;
  }

 private:
  std::uint8_t next_;
  bool counting_;
};

}  // namespace orv::testing
