// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/potentiometer.h"

namespace sim {

void Potentiometer::begin(std::uint8_t, double) {
  bytesWritten_ = 0;
}

void Potentiometer::writeByte(std::uint8_t, std::uint8_t value, double t) {
  if (bytesWritten_++ != 1) return;  // the first byte is the instruction
  setting_ = value;
  if (onMoved_) onMoved_(value, t);
}

std::uint8_t Potentiometer::readByte(std::uint8_t, double) {
  return setting_;
}

}  // namespace sim
