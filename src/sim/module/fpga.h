// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FPGA's four control registers, one I2C address each. A written byte
// goes straight to the signal chain, which acts on it at the bus time.

#include <array>
#include <cstdint>

#include "sim/core/i2c_target.h"
#include "sim/module/receiver.h"

namespace sim {

class Fpga : public I2cTarget {
 public:
  // Write addresses of registers 0 to 3.
  static constexpr std::array<std::uint8_t, 4> kAddresses{0xB2, 0xB0, 0xB4, 0xB6};

  explicit Fpga(Receiver& receiver) : receiver_(receiver) {}

  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;

 private:
  Receiver& receiver_;
};

}  // namespace sim
