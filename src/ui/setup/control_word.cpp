// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/control_word.h"

#include "link/command_queue.h"
#include "link/fpga_register.h"

namespace orv::setup {

// Sends address and value as one frame and stores nothing, so DischargeDetector can pulse a bit
// that the stored byte keeps clear.
void SendRegister(Context& ctx, int reg, std::uint8_t value) {
  const std::uint8_t frame[2] = {ctx.in.module.AddrFPGA[reg], value};
  EnvoiTrame(ctx, frame, 2);
}

void SendRegister(Context& ctx, int reg) {
  SendRegister(ctx, reg, FpgaRegister(ctx.in, reg));
}

}  // namespace orv::setup
