// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chip on the simulated module's I2C bus. The bus decoder calls these in
// the order the traffic arrives; `t` is the bus time in seconds since the
// bridge was opened, so chips whose answers depend on when they are read
// (detector, ramp, quasi-peak) can model it.

#include <cstdint>

namespace sim {

class I2cTarget {
 public:
  virtual ~I2cTarget() = default;

  // A start (or repeated start) addressed to this chip; `addressByte` carries
  // the read/write bit in bit 0.
  virtual void begin(std::uint8_t addressByte, double t) {
    (void)addressByte;
    (void)t;
  }
  // One byte written after the address byte.
  virtual void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) = 0;
  // One byte read by the master; the chip drives SDA with it.
  virtual std::uint8_t readByte(std::uint8_t addressByte, double t) = 0;
  // Stop condition or a start that ends this transaction.
  virtual void end(double t) { (void)t; }
};

}  // namespace sim
