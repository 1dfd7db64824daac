// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 16-bit I/O expander. A write names a register and fills it and its
// pair partner (2 and 3 are the output ports, 6 and 7 their directions, a set
// bit making the pin an input). Its lines drive the SRAM data bus; at the end
// of a write to the output ports the lines are handed on.

#include <array>
#include <cstdint>
#include <functional>

#include "sim/core/i2c_target.h"

namespace sim {

class IoExpander : public I2cTarget {
 public:
  static constexpr std::uint8_t kAddress = 0x40;
  using LinesWritten = std::function<void(std::uint16_t lines)>;

  explicit IoExpander(LinesWritten onLines = {}) : onLines_(std::move(onLines)) {}

  void begin(std::uint8_t addressByte, double t) override;
  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;
  void end(double t) override;

  std::uint8_t registerValue(int index) const { return registers_.at(index); }
  // Port 1 in the high byte; input pins read high through their pull-ups.
  std::uint16_t lines() const;

 private:
  LinesWritten onLines_;
  // Power-up: outputs high, every pin an input.
  std::array<std::uint8_t, 8> registers_{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
  int pointer_ = -1;
  bool outputsWritten_ = false;
};

}  // namespace sim
