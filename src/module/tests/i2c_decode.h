// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helper: runs a bridge command stream through the simulated bridge
// channel and returns the I2C transactions it put on the bus.

#include <cstdint>
#include <span>
#include <vector>

#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace orv::test {

inline std::vector<sim::I2cTransaction> DecodeI2c(std::span<const std::uint8_t> stream) {
  sim::I2cBus bus;
  bus.setRecording(true);
  sim::Mpsse mpsse(bus);
  std::vector<std::uint8_t> answers;
  mpsse.execute(stream, answers);
  return bus.recorded();
}

inline std::vector<std::uint8_t> Written(const sim::I2cTransaction& t) {
  std::vector<std::uint8_t> bytes{t.address};
  bytes.insert(bytes.end(), t.written.begin(), t.written.end());
  return bytes;
}

}  // namespace orv::test
