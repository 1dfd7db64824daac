// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programming of the module's chips. Every frame but the SRAM load goes
// through the link's command queue, so these may be called from either
// thread; no chip answers and no status is examined.

#include <cstdint>

#include "state/context.h"

namespace orv {

// index 0, 1, 2 = PLL1, PLL2, PLL3; divider uses 17 bits.
void ProgPLL(Context& ctx, int index, int divider);
// Stores the FPGA rest values in MotFPGA and sends them, then clears bit 7
// of register 0 without storing it. Used at bring-up and at exit.
void InitFPGA(Context& ctx);
void InitADC8(Context& ctx);
// Points the 12-bit converter at its conversion result.
void InitADC12(Context& ctx);
// Sends the two potentiometer settings read from the EEPROM.
void InitPotNum(Context& ctx);
// on != 0: all 16 expander pins inputs; 0: all outputs.
void InitExpander(Context& ctx, std::uint8_t on);
// Loads tabCalib into the SRAM with one direct bridge write.
void InitSRAM(Context& ctx);

}  // namespace orv
