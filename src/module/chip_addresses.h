// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// I2C write addresses of the module's chips and the FPGA rest values.

#include <array>
#include <cstdint>

namespace orv {

// Filled into AddrPLL / AddrFPGA at bring-up; element 3 of AddrPLL is unused.
inline constexpr std::array<std::uint8_t, 4> kAddrPLL{0xC0, 0xC6, 0xC4, 0x00};
inline constexpr std::array<std::uint8_t, 4> kAddrFPGA{0xB2, 0xB0, 0xB4, 0xB6};

inline constexpr std::uint8_t kAdc8WriteAddress = 0xC8;
inline constexpr std::uint8_t kPotNumAAddress = 0x58;
inline constexpr std::uint8_t kPotNumBAddress = 0x5A;
inline constexpr std::uint8_t kExpanderAddress = 0x40;

// FPGA registers at rest: sweep control off, range code 0x48 with bit 2,
// demodulation bit set, video filter 0.
inline constexpr std::array<std::uint8_t, 4> kMotFPGADepart{0xF0, 0x4C, 0x02, 0x00};

// Expander registers: 6/7 pin directions of its two ports, 2/3 output ports.
inline constexpr std::uint8_t kExpanderDirection = 0x06;
inline constexpr std::uint8_t kExpanderOutput = 0x02;

// EEPROM bytes holding the two potentiometer settings.
inline constexpr std::uint16_t kPotNumAE2prom = 50;
inline constexpr std::uint16_t kPotNumBE2prom = 51;

}  // namespace orv
