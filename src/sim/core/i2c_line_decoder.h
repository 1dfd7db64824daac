// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the SCL and SDA lines as the bridge moves them and turns edges into
// I2C starts, stops, bytes, acknowledge slots and reads on an I2cBus. SDA is a
// wired AND of the bridge's drive and the addressed chip's drive; the chip
// changes its drive only while SCL is low, as I2C requires.

#include <cstdint>

#include "sim/core/i2c_bus.h"

namespace sim {

class I2cLineDecoder {
 public:
  explicit I2cLineDecoder(I2cBus& bus) : bus_(bus) {}

  void setScl(bool high, double t);
  // `level` false pulls SDA low; true drives it high or releases it.
  void setMasterSda(bool level, double t);

  bool scl() const { return scl_; }
  bool sda() const { return masterSda_ && slaveSda_; }

 private:
  enum class Phase { Idle, Address, Write, ReadData, Ignore };

  void onRise(double t);
  void onFall(double t);
  void loadReadByte(double t);

  I2cBus& bus_;
  bool scl_ = true;
  bool masterSda_ = true;
  bool slaveSda_ = true;
  Phase phase_ = Phase::Idle;
  int bitCount_ = 0;  // bits of the current byte clocked; 8 = the acknowledge slot is next
  std::uint8_t shift_ = 0;
  std::uint8_t readValue_ = 0xFF;
  bool chipAcked_ = false;
  bool masterAcked_ = false;
};

}  // namespace sim
