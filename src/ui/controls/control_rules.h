// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choices the controls correct or translate, free of any UI.

#include <cstdint>

namespace orv {

// Filter codes of the resolution-bandwidth ring (its entry values).
inline constexpr int kRbw1MHz = 0;
inline constexpr int kRbw120kHz = 3;
inline constexpr int kRbw12kHz = 2;

// The resolution filter the plan can measure with: quasi-peak always uses
// 120 kHz; a coarse step wider than one leaves gaps that only 1 MHz covers;
// 12 kHz needs single fine steps outside zero span.
int AllowedRbw(int code, bool quasiPeak, unsigned Pas1, unsigned Pas2, unsigned Span);

// Input range codes of the reference-level ring.
inline constexpr int kRefPlus20dB = 40;
inline constexpr int kRef0dB = 72;
inline constexpr int kRefMinus20dB = 24;

struct ReferenceLevel {
  double RefdB;   // dB
  double RefdB1;  // dB, with the correction of the input path
};

// +20 dB goes through the attenuator, -20 dB (any code other than the two)
// through the amplifier; each path carries its own calibration correction.
ReferenceLevel ReferenceFor(int code, double CorAtte, double CorAmpli);

// Replaces the bits outside `keep` with `code`.
inline std::uint8_t WithField(std::uint8_t word, std::uint8_t keep, int code) {
  return static_cast<std::uint8_t>((word & keep) + code);
}

}  // namespace orv
