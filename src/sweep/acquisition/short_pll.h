// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three-byte form of a synthesiser write used inside sweeps: it sets the
// low 15 divider bits and leaves the control bytes of the last full
// programming in place.

#include <array>
#include <cstdint>

#include "link/i2c_encoder.h"

namespace orv {

inline std::array<std::uint8_t, 3> ShortPllFrame(std::uint8_t address, int divider) {
  return {address, static_cast<std::uint8_t>((divider >> 8) & 0x7F),
          static_cast<std::uint8_t>(divider & 0xFF)};
}

inline void AppendShortPll(FrameBuffer& frame, std::uint8_t address, int divider) {
  const auto bytes = ShortPllFrame(address, divider);
  BufferTrame(frame, bytes);
}

}  // namespace orv
