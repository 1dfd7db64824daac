// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/tuning_converter.h"

namespace sim {

void TuningConverter::begin(std::uint8_t, double) {
  // Restarts the byte pair; after an odd number of reads, the next would otherwise return a stale
  // low byte.
  lowByteNext_ = false;
}

void TuningConverter::writeByte(std::uint8_t, std::uint8_t value, double) {
  pointer_ = value;
}

std::uint8_t TuningConverter::readByte(std::uint8_t, double t) {
  if (lowByteNext_) {
    lowByteNext_ = false;
    return static_cast<std::uint8_t>(conversion_ & 0xFF);
  }
  // Held so both bytes share one conversion: 0x0ABC reads as 0x0A, then 0xBC.
  conversion_ = receiver_.readTuningVoltage(t);
  lowByteNext_ = true;
  return static_cast<std::uint8_t>(conversion_ >> 8);
}

}  // namespace sim
