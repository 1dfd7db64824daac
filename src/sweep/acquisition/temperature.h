// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Temperature compensation: the detector level at 0 MHz (the local
// oscillator's feedthrough) against the level the factory measured the same
// way gives the drift that the trace computation takes out.

#include <cstdint>
#include <optional>

#include "state/context.h"

namespace orv {

// Samples per temperature reading.
inline constexpr int kTemperatureSamples = 50;

// Reads n samples of the detector converter in one transaction and returns
// their mean, truncated; nothing when not every sample came back.
std::optional<std::uint8_t> DemandeADC8b(Context& ctx, int n);

// Measures `deltaN` and clears `CalibTemp`; a reading that did not come back
// keeps `deltaN` and raises `CalibTemp` again. Leaves PLL1 at the plan's
// first point and PLL2 at its nominal divider.
void CalibTempF0(Context& ctx);

}  // namespace orv
