// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Full programming frame of one synthesiser: its address, the 15 low divider
// bits, then a control byte carrying divider bits 15-16 with the per-chip
// constants, and a last byte of mode bits.

#include <array>
#include <cstdint>

#include "state/instrument.h"

namespace orv {

// index 0, 1, 2 = PLL1, PLL2, PLL3; reads AddrPLL, Identity, iPLL1 and Freq.
std::array<std::uint8_t, 5> TramePLL(const Instrument& in, int index, int divider);

}  // namespace orv
