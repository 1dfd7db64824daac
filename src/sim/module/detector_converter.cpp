// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/detector_converter.h"

namespace sim {

// Keeps the bytes of the latest write, clearing older ones only when a new write's first byte
// arrives, and passes reads to the receiver.
void DetectorConverter::writeByte(std::uint8_t, std::uint8_t value, double) {
  if (!writing_) configuration_.clear();
  writing_ = true;
  configuration_.push_back(value);
}

std::uint8_t DetectorConverter::readByte(std::uint8_t, double t) {
  return receiver_.readDetector(t);
}

void DetectorConverter::end(double) {
  writing_ = false;
}

}  // namespace sim
