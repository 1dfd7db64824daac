// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A digital potentiometer: a write of an instruction byte (0x00 = wiper 0)
// and a setting moves the wiper.

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/core/i2c_target.h"

namespace sim {

class Potentiometer : public I2cTarget {
 public:
  using Moved = std::function<void(std::uint8_t setting, double t)>;

  explicit Potentiometer(Moved onMoved = {}) : onMoved_(std::move(onMoved)) {}

  void begin(std::uint8_t addressByte, double t) override;
  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;

  // Mid-scale until programmed, as the part powers up.
  std::uint8_t setting() const { return setting_; }

 private:
  Moved onMoved_;
  int bytesWritten_ = 0;
  std::uint8_t setting_ = 0x80;
};

}  // namespace sim
