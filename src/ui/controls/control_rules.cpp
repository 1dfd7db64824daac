// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/control_rules.h"

namespace orv {

// Corrects a filter code and translates a range code, from the arguments alone.
int AllowedRbw(int code, bool quasiPeak, unsigned Pas1, unsigned Pas2, unsigned Span) {
  if (quasiPeak && code != kRbw120kHz) code = kRbw120kHz;
  if (code == kRbw120kHz && Pas1 > 1) code = kRbw1MHz;
  // Runs after the 120 kHz test, so it checks Pas1 itself: Pas2 = 5 at span 200 gives 120 kHz with
  // Pas1 = 1, but 1 MHz with Pas1 = 5.
  if (code == kRbw12kHz && Pas2 > 1 && Span != 0) code = Pas1 > 1 ? kRbw1MHz : kRbw120kHz;
  return code;
}

ReferenceLevel ReferenceFor(int code, double CorAtte, double CorAmpli) {
  if (code == kRefPlus20dB) return {20.0, 20.0 - CorAtte};
  if (code == kRef0dB) return {0.0, 0.0};
  return {-20.0, -20.0 - CorAmpli};
}

}  // namespace orv
