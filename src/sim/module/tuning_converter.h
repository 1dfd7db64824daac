// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 12-bit converter on VCO1's tuning voltage (write 0x90, read 0x91). A
// write sets the register pointer; reads deliver conversions as two bytes,
// the more significant first, a new conversion starting with each pair.

#include <cstdint>

#include "sim/core/i2c_target.h"
#include "sim/module/receiver.h"

namespace sim {

class TuningConverter : public I2cTarget {
 public:
  static constexpr std::uint8_t kAddress = 0x90;

  explicit TuningConverter(Receiver& receiver) : receiver_(receiver) {}

  void begin(std::uint8_t addressByte, double t) override;
  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;

  std::uint8_t pointer() const { return pointer_; }

 private:
  Receiver& receiver_;
  std::uint8_t pointer_ = 0;
  bool lowByteNext_ = false;
  std::uint16_t conversion_ = 0;
};

}  // namespace sim
