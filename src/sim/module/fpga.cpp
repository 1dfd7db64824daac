// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/fpga.h"

#include <algorithm>

namespace sim {
namespace {

// Maps each bus address to a receiver register by its position in kAddresses, with the read bit
// cleared first: 0xB1 becomes 0xB0, register 1. The registers themselves live in the receiver.
int registerIndex(std::uint8_t addressByte) {
  const auto it = std::find(Fpga::kAddresses.begin(), Fpga::kAddresses.end(), addressByte & 0xFE);
  return it == Fpga::kAddresses.end() ? -1 : static_cast<int>(it - Fpga::kAddresses.begin());
}

}  // namespace

void Fpga::writeByte(std::uint8_t addressByte, std::uint8_t value, double t) {
  const int index = registerIndex(addressByte);
  if (index >= 0) receiver_.writeRegister(index, value, t);
}

std::uint8_t Fpga::readByte(std::uint8_t addressByte, double) {
  const int index = registerIndex(addressByte);
  // An unknown address reads as 0xFF, and writes to one are dropped.
  return index >= 0 ? receiver_.registerValue(index) : 0xFF;
}

}  // namespace sim
