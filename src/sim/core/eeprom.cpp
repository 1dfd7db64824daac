// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/core/eeprom.h"

#include <algorithm>
#include <stdexcept>

namespace sim {
namespace {
// Simulates a byte memory reached through an address pointer. A write transaction restarts the
// address count in begin(); its first two bytes set pointer_, high byte first, and later ones are
// stored. A read transaction continues from wherever pointer_ stands, so reading a chosen address
// takes a write of that address beforehand. The mask relies on kSize being a power of two: 8192 -
// 1 is 0x1FFF.
constexpr std::uint16_t kAddressMask = Eeprom::kSize - 1;
}

Eeprom::Eeprom() {
  memory_.fill(0xFF);
  load(defaultFirstPage());
}

void Eeprom::load(std::span<const std::uint8_t> content, std::size_t address) {
  // The address is tested first, so the subtraction cannot wrap below zero.
  if (address > kSize || content.size() > kSize - address) {
    throw std::out_of_range("EEPROM content beyond 8 KiB");
  }
  std::copy(content.begin(), content.end(), memory_.begin() + static_cast<std::ptrdiff_t>(address));
}

std::array<std::uint8_t, 52> Eeprom::defaultFirstPage() {
  std::array<std::uint8_t, 52> page{};
  page.fill(0xFF);
  page[0] = 0x55;
  page[1] = 3;
  // Codes at 0, -10, ... -70 dB for the 1 MHz, 120 kHz and 12 kHz filters.
  const std::array<std::array<std::uint8_t, 8>, 3> rows{{
      {210, 188, 166, 145, 124, 103, 82, 61},
      {208, 186, 165, 143, 122, 101, 80, 59},
      {205, 184, 162, 141, 120, 99, 78, 57},
  }};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The rows start at bytes 2, 10 and 18 and end at 25, just before the corrections.
    std::copy(rows[r].begin(), rows[r].end(),
              page.begin() + 2 + 8 * static_cast<std::ptrdiff_t>(r));
  }
  page[26] = 150;  // amplifier correction
  page[27] = 170;  // attenuator correction
  page[28] = 185;  // first temperature reference
  page[29] = 200;  // second temperature reference
  const std::array<std::uint8_t, 5> fastSweepOffsets{5, 3, 2, 3, 2};
  std::copy(fastSweepOffsets.begin(), fastSweepOffsets.end(), page.begin() + 32);
  page[50] = 0x80;  // potentiometer at 0x58
  page[51] = 0x80;  // potentiometer at 0x5A
  return page;
}

void Eeprom::begin(std::uint8_t addressByte, double) {
  if ((addressByte & 1) == 0) addressBytesHeld_ = 0;
}

void Eeprom::writeByte(std::uint8_t, std::uint8_t value, double) {
  if (addressBytesHeld_ == 0) {
    // The low byte is left zero for the OR with the second byte; a high byte of 0xFF gives 0x1F00.
    pointer_ = static_cast<std::uint16_t>((value << 8) & kAddressMask);
    ++addressBytesHeld_;
  } else if (addressBytesHeld_ == 1) {
    pointer_ = static_cast<std::uint16_t>(pointer_ | value);
    ++addressBytesHeld_;
  } else {
    memory_[pointer_] = value;
    const std::uint16_t pageStart = pointer_ & ~static_cast<std::uint16_t>(kPageSize - 1);
    // Only the offset within the page advances: after 0x3F the next byte goes to 0x20, not 0x40.
    pointer_ = static_cast<std::uint16_t>(pageStart | ((pointer_ + 1) & (kPageSize - 1)));
  }
}

std::uint8_t Eeprom::readByte(std::uint8_t, double) {
  const std::uint8_t value = memory_[pointer_];
  // Reads cross page borders and wrap only from 0x1FFF to 0.
  pointer_ = (pointer_ + 1) & kAddressMask;
  return value;
}

void applyFaults(const Faults& faults, Eeprom& eeprom) {
  if (faults.signature) eeprom.load(std::span(&*faults.signature, 1));
}

}  // namespace sim
