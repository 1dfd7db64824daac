// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8-bit converter behind the log detector (write 0xC8, read 0xC9). Every
// byte read is one conversion taken at the moment of the read.

#include <cstdint>
#include <vector>

#include "sim/core/i2c_target.h"
#include "sim/module/receiver.h"

namespace sim {

class DetectorConverter : public I2cTarget {
 public:
  static constexpr std::uint8_t kAddress = 0xC8;

  explicit DetectorConverter(Receiver& receiver) : receiver_(receiver) {}

  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;
  void end(double t) override;

  // The configuration bytes of the last write (the application sends AA 01).
  const std::vector<std::uint8_t>& configuration() const { return configuration_; }

 private:
  Receiver& receiver_;
  std::vector<std::uint8_t> configuration_;
  bool writing_ = false;
};

}  // namespace sim
