// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/fpga_register.h"

#include <array>
#include <mutex>

#include "link/command_queue.h"

namespace orv {

// Keeps the register shadow and the queued frames in step by changing both under planLock.
// EnvoiTrame takes linkLock inside it, so code holding linkLock must not take planLock. The change
// callback runs under planLock too and must not call either function here.
std::optional<std::uint8_t> ChangeFpgaRegister(Context& ctx, int reg,
                                               const RegisterChange& change) {
  ModuleData& m = ctx.in.module;
  const auto r = static_cast<std::size_t>(reg);
  std::lock_guard lock(ctx.in.flags.planLock);
  const std::optional<std::uint8_t> next = change(m.MotFPGA[r]);
  if (!next) return std::nullopt;
  m.MotFPGA[r] = *next;
  const std::array<std::uint8_t, 2> frame{m.AddrFPGA[r], m.MotFPGA[r]};
  EnvoiTrame(ctx, frame.data(), static_cast<int>(frame.size()));
  return m.MotFPGA[r];
}

std::uint8_t FpgaRegister(Instrument& in, int reg) {
  std::lock_guard lock(in.flags.planLock);
  return in.module.MotFPGA[static_cast<std::size_t>(reg)];
}

}  // namespace orv
