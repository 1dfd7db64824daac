// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/synthesiser.h"

namespace sim {

// Collects the bytes of one transaction and decodes them only when it ends, so the divider changes
// at most once per transaction. begin() drops leftovers, writeByte() queues, and end() merges the
// fields and reports the result.
void Synthesiser::begin(std::uint8_t, double) {
  pending_.clear();
}

void Synthesiser::writeByte(std::uint8_t, std::uint8_t value, double) {
  pending_.push_back(value);
}

std::uint8_t Synthesiser::readByte(std::uint8_t, double) {
  // Status byte: always in lock.
  return 0x40;
}

void Synthesiser::end(double t) {
  std::size_t i = 0;
  bool changed = false;
  std::uint32_t low15 = divider_ & 0x7FFF;
  if (pending_.size() >= 2 && !(pending_[0] & 0x80)) {
    low15 = (static_cast<std::uint32_t>(pending_[0]) << 8) | pending_[1];
    i = 2;
    changed = true;
  }
  std::uint32_t high = divider_ & ~0x7FFFu;
  // i is 2 after a divider pair, otherwise 0, so a control pair counts alone or second.
  if (pending_.size() >= i + 2 && (pending_[i] & 0x80)) {
    control_ = pending_[i];
    band_ = pending_[i + 1];
    high = static_cast<std::uint32_t>((control_ >> 5) & 0x03) << 15;
    changed = true;
  }
  pending_.clear();
  if (!changed) return;
  divider_ = high | low15;
  if (onProgrammed_) onProgrammed_(divider_, t);
}

}  // namespace sim
