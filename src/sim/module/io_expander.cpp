// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/io_expander.h"

namespace sim {

// Takes the first byte after a start as register number and later ones as data, and hands the
// lines on only at the end, once both ports can have been written.
void IoExpander::begin(std::uint8_t, double) {
  pointer_ = -1;
  outputsWritten_ = false;
}

void IoExpander::writeByte(std::uint8_t, std::uint8_t value, double) {
  if (pointer_ < 0) {
    pointer_ = value & 0x07;
    return;
  }
  registers_[pointer_] = value;
  if (pointer_ == 2 || pointer_ == 3) outputsWritten_ = true;
  // Flipping bit 0 alternates within the pair: 2, 3, 2 and so on.
  pointer_ ^= 1;  // the pair partner takes the next byte
}

std::uint8_t IoExpander::readByte(std::uint8_t, double) {
  const int index = pointer_ < 0 ? 0 : pointer_;
  if (index < 2) return static_cast<std::uint8_t>(lines() >> (8 * index));
  return registers_[index];
}

void IoExpander::end(double) {
  if (outputsWritten_ && onLines_) onLines_(lines());
  outputsWritten_ = false;
}

std::uint16_t IoExpander::lines() const {
  // A set direction bit forces its pin high: output 0x12 with direction 0xF0 gives 0xF2.
  const std::uint8_t port0 = registers_[2] | registers_[6];
  const std::uint8_t port1 = registers_[3] | registers_[7];
  return static_cast<std::uint16_t>(port0 | (port1 << 8));
}

}  // namespace sim
