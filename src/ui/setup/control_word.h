// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Setup menu's bits of the module's control word: the detector in
// register 1 and the demodulator in register 2.

#include <cstdint>

#include "state/context.h"

namespace orv::setup {

// Register 1, bits 0..2 select the detector; bit 1 also discharges the
// quasi-peak detector while it is set.
inline constexpr std::uint8_t kDischargeBit = 0x02;

// Peak detector: bit 0 clear, bits 1 and 2 set; the other bits kept.
constexpr std::uint8_t WithPeakDetector(std::uint8_t reg1) {
  return static_cast<std::uint8_t>((reg1 & 0xFE) | 0x06);
}

// Quasi-peak detector: bit 0 set, bits 1 and 2 clear; the other bits kept.
constexpr std::uint8_t WithQuasiPeakDetector(std::uint8_t reg1) {
  return static_cast<std::uint8_t>((reg1 & 0xF8) | 0x01);
}

// Register 2, bit 1 low switches the demodulator on.
inline constexpr std::uint8_t kDemodulatorOffBit = 0x02;

constexpr std::uint8_t WithDemodulation(std::uint8_t reg2, int Demod) {
  return static_cast<std::uint8_t>(Demod != 0 ? (reg2 & ~kDemodulatorOffBit)
                                              : (reg2 | kDemodulatorOffBit));
}

// Sends the register's address and the given byte (the stored one by default).
void SendRegister(Context& ctx, int reg, std::uint8_t value);
void SendRegister(Context& ctx, int reg);

}  // namespace orv::setup
