// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a span, sweep time, resolution and video bandwidth combination sweeps
// too fast for the filters to settle, the levels shown are not calibrated.

namespace orv {

struct UncalInputs {
  unsigned Span = 0;   // MHz
  unsigned Sweep = 0;  // sweep-time index 0..5
  int FiltreA = 0;     // resolution bandwidth index: 0 1 MHz, 1 120 kHz, 2 12 kHz
  int FiltreV = 0;     // video bandwidth code: 0 300 kHz, 1 1 kHz, 2 10 kHz
};

inline constexpr int kUncalRuleCount = 23;

// The number (1..23) of the first rule that finds the combination too fast,
// or 0 when the levels are calibrated.
int FirstUncalRule(const UncalInputs& in);

inline bool IsUncalibrated(const UncalInputs& in) {
  return FirstUncalRule(in) != 0;
}

}  // namespace orv
