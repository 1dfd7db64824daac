// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory trace follows the live trace according to its mode: frozen
// reference, live minus reference, or maximum hold.

#include <span>

namespace orv::trace {

inline constexpr int kMemRef = 0;      // "Ref."
inline constexpr int kMemSpanRef = 1;  // "Span - Ref."
inline constexpr int kMemMax = 2;      // "Max"

// The difference trace's 0 dB lies at `midScreen`, the level in the middle
// of the level axis, so that it shows in every unit and scale.
void updateMemoryTrace(int typMem, double midScreen, std::span<const double> niv,
                       std::span<const double> nivAmB, std::span<double> nivMem);

// nivMemAff[i] = nivMem[i] + Decadr.
void offsetMemoryTrace(std::span<const double> nivMem, double Decadr, std::span<double> nivMemAff);

}  // namespace orv::trace
