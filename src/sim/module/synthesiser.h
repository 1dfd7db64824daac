// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frequency synthesiser on the bus. A write carries divider bytes (first
// byte's bit 7 clear: the low 15 bits) and/or control bytes (bit 7 set: the
// control byte, whose bits 5 and 6 are divider bits 15 and 16, and the band
// byte). The chip takes the new setting at the end of the transaction.

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/core/i2c_target.h"

namespace sim {

class Synthesiser : public I2cTarget {
 public:
  using Programmed = std::function<void(std::uint32_t divider, double t)>;

  explicit Synthesiser(Programmed onProgrammed = {}) : onProgrammed_(std::move(onProgrammed)) {}

  void begin(std::uint8_t addressByte, double t) override;
  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;
  void end(double t) override;

  std::uint32_t divider() const { return divider_; }
  std::uint8_t control() const { return control_; }
  std::uint8_t band() const { return band_; }

 private:
  Programmed onProgrammed_;
  std::vector<std::uint8_t> pending_;
  std::uint32_t divider_ = 0;
  std::uint8_t control_ = 0;
  std::uint8_t band_ = 0;
};

}  // namespace sim
