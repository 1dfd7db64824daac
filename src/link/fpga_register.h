// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shadow of the FPGA control registers (MotFPGA) is changed by both
// threads: the operator's choices on the UI thread, the ramp calibration on
// the acquisition thread. Every change is one read-modify-write under the
// plan lock, and the frame carrying it is queued before the lock is let go,
// so no update is lost and the module receives the values in the order the
// shadow took them. Callers must not hold the plan lock.

#include <cstdint>
#include <functional>
#include <optional>

#include "state/context.h"

namespace orv {

// The new value of a register from its present one; nothing to leave the
// register as it is and send nothing.
using RegisterChange = std::function<std::optional<std::uint8_t>(std::uint8_t)>;

// Applies `change` to register `reg`'s shadow and sends the result; returns
// it, or nothing when the change declined.
std::optional<std::uint8_t> ChangeFpgaRegister(Context& ctx, int reg, const RegisterChange& change);

// The shadow of register `reg` as it is now.
std::uint8_t FpgaRegister(Instrument& in, int reg);

}  // namespace orv
