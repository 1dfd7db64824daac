// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory trace follows the live trace according to its mode: frozen
// reference, live minus reference, or maximum hold.

#include <span>

namespace orv::trace {

inline constexpr int kMemRef = 0;      // "Ref."
inline constexpr int kMemSpanRef = 1;  // "Span - Ref."
inline constexpr int kMemMax = 2;      // "Max"

// Difference trace is centred so that 0 dB lies mid-screen (RefdB - 50).
void updateMemoryTrace(int typMem, double RefdB, std::span<const double> niv,
                       std::span<const double> nivAmB, std::span<double> nivMem);

// nivMemAff[i] = nivMem[i] + Decadr.
void offsetMemoryTrace(std::span<const double> nivMem, double Decadr, std::span<double> nivMemAff);

}  // namespace orv::trace
