// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One stepped sweep: every point's PLL1 write, settling delay and detector
// read built into one bridge stream and sent at once, so the sweep runs at
// the pace of the I2C bus rather than the PC.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/context.h"

namespace orv {

// Zero span reads this many times at one frequency.
inline constexpr unsigned kZeroSpanPoints = 500;
// Idle groups that let PLL2 settle after each of its steps between passes.
inline constexpr int kPll2SettlingGroups = 80;

struct SteppedStream {
  std::size_t bytes = 0;     // stream length in `buffer`
  std::size_t readings = 0;  // answer bytes the stream asks for
  unsigned perPll1 = 0;      // PLL1 points per pass
  bool single = true;        // one pass, readings already in frequency order
};

// Builds the stream of one sweep from the front of `buffer`, which grows if
// it must. The PLL addresses come from the instrument; `offsetPll2` belongs
// to the plan, so the caller takes it under the plan lock.
SteppedStream BuildSteppedStream(std::vector<std::uint8_t>& buffer, const Instrument& in,
                                 int offsetPll2, int divider, unsigned points, unsigned step1,
                                 unsigned step2, int delay);

// Puts multi-pass readings (pass after pass) into frequency order.
void InterleavePasses(const std::uint8_t* passOrder, std::uint8_t* frequencyOrder, unsigned points,
                      unsigned perPll1, unsigned step2);

// Acquires one stepped sweep into valADC. Returns the transfer's seconds, or
// -1.0 when the mode changed while the stream was built (nothing sent).
double DemandeADC8bPLL(Context& ctx, int divider, unsigned points, unsigned step1, unsigned step2,
                       int delay);

}  // namespace orv
