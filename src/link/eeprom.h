// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads from the module's EEPROM. Each read is its own stream, written and
// answered at once, outside the command queue. Bytes the bridge does not
// deliver (a read timed out) read as 0xFF, the level of an idle bus, so a
// missing module never passes as a valid signature.

#include <cstdint>

#include "state/context.h"

namespace orv {

inline constexpr std::uint8_t kE2promMissingByte = 0xFF;

// The byte at the 13-bit `address`, 0 to 255.
int LectureE2prom(Context& ctx, int address);
// The 32 bytes from `address` on into destination[0..31].
void LecturePageE2prom(Context& ctx, int address, std::uint8_t* destination);

}  // namespace orv
