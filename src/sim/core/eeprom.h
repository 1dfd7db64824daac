// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The module's serial EEPROM: 8 KiB behind 13-bit addresses, written at 0xA0
// and read at 0xA1. A write transaction sets the address pointer with its
// first two bytes (upper bits beyond 13 ignored) and stores any further bytes
// within the 32-byte page; reads return bytes from the pointer on, wrapping
// at the end of the memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/core/faults.h"
#include "sim/core/i2c_target.h"

namespace sim {

class Eeprom : public I2cTarget {
 public:
  static constexpr std::uint8_t kWriteAddress = 0xA0;
  static constexpr std::size_t kSize = 8192;
  static constexpr std::size_t kPageSize = 32;

  // Erased memory (0xFF) with defaultFirstPage() at address 0.
  Eeprom();

  // Copies `content` into the memory from `address` on; throws
  // std::out_of_range when it would not fit.
  void load(std::span<const std::uint8_t> content, std::size_t address = 0);
  std::uint8_t at(std::size_t address) const { return memory_.at(address); }

  // A plausible factory page until the module model supplies its own:
  // signature 0x55, identity 3, three rows of descending detector codes,
  // correction codes, fast-sweep offsets and potentiometer settings.
  static std::array<std::uint8_t, 52> defaultFirstPage();

  void begin(std::uint8_t addressByte, double t) override;
  void writeByte(std::uint8_t addressByte, std::uint8_t value, double t) override;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override;

 private:
  std::array<std::uint8_t, kSize> memory_;
  std::uint16_t pointer_ = 0;
  int addressBytesHeld_ = 0;
};

// Applies the fault settings that concern the EEPROM (the signature override).
void applyFaults(const Faults& faults, Eeprom& eeprom);

}  // namespace sim
