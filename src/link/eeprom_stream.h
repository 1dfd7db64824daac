// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read streams for the module's EEPROM (write 0xA0, read 0xA1, 13-bit
// addresses sent as (address >> 8) & 0x1F, then address & 0xFF).

#include <cstdint>

#include "link/frame_buffer.h"

namespace orv {

inline constexpr std::uint8_t kEepromWriteAddress = 0xA0;
inline constexpr std::uint8_t kEepromReadAddress = 0xA1;
inline constexpr std::size_t kEepromPageBytes = 32;

// One byte: 92 bytes, one answer byte.
void BufferLectureE2prom(FrameBuffer& frame, std::uint16_t address);
// 32 bytes from `address` on: 433 bytes, 32 answer bytes.
void BufferLecturePageE2prom(FrameBuffer& frame, std::uint16_t address);

}  // namespace orv
