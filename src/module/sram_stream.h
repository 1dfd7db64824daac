// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stream that loads the oscillator tuning table into the module's SRAM:
// the expander drives the SRAM data lines while FPGA register 2 holds the
// SRAM-load bit, one expander write per table word.

#include <cstddef>

#include "link/frame_buffer.h"
#include "state/instrument.h"

namespace orv {

// Two expander direction writes, two FPGA writes and 1024 data writes.
inline constexpr std::size_t kSRAMStreamBytes = 64716;

// Appends the stream for tabCalib, using AddrFPGA[2] and MotFPGA[2].
void BufferSRAM(FrameBuffer& frame, const ModuleData& module);

}  // namespace orv
