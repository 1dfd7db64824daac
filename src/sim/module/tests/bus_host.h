// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives a simulated module's bus the way the bridge would: whole write
// frames and converter reads, each taking its bus time at a bit clock.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/core/i2c_bus.h"

namespace sim::test {

class BusHost {
 public:
  explicit BusHost(I2cBus& bus, int divisor = 15) : bus_(bus) { setDivisor(divisor); }

  void setDivisor(int divisor) { bit_ = (1.0 + divisor) * 2.0 / 12e6; }
  double now() const { return t_; }
  void wait(double seconds) { t_ += seconds; }

  void write(std::initializer_list<std::uint8_t> frame) {
    bus_.start(tick(3));
    bool first = true;
    for (std::uint8_t b : frame) {
      if (first) {
        bus_.addressByte(b, tick(9));
      } else {
        bus_.writeByte(b, tick(9));
      }
      first = false;
    }
    bus_.stop(tick(2));
  }

  // `count` bytes from the chip whose read address is given; a byte read and
  // its acknowledge take eleven bit periods, as in a ramp.
  std::vector<std::uint8_t> read(std::uint8_t readAddress, std::size_t count) {
    bus_.start(tick(3));
    bus_.addressByte(readAddress, tick(9));
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(bus_.readByte(tick(11)));
    bus_.stop(tick(2));
    return bytes;
  }
  std::uint8_t readDetector() { return read(0xC9, 1).front(); }

 private:
  double tick(int bits) { return t_ += bits * bit_; }

  I2cBus& bus_;
  double bit_ = 0.0;
  double t_ = 0.0;
};

}  // namespace sim::test
