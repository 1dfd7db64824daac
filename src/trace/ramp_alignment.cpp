// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ramp_alignment.h"

#include <algorithm>
#include <cstdlib>

namespace orv::trace {

// Looks up how many points a ramp sweep lags and shifts the levels in place by that number.
int rampShift(const std::array<int, 6>& DecalRapid, unsigned Span, unsigned Sweep) {
  // The ramp runs at the three shortest sweep times only.
  if (Sweep > kLastRampSweep) return 0;
  return Span == 1000 ? DecalRapid[Sweep] : DecalRapid[Sweep + 3];
}

void alignRamp(std::span<double> niv, int d) {
  const auto size = static_cast<int>(niv.size());
  // A shift as long as the trace would leave no level to move.
  if (d == 0 || std::abs(d) >= size) return;
  if (d > 0) {
    std::copy(niv.begin() + d, niv.end(), niv.begin());
    std::fill(niv.end() - d, niv.end(), 0.0);
  } else {
    const int s = -d;
    std::copy_backward(niv.begin(), niv.end() - s, niv.end());
    // After the copy niv[s] holds the original first level: with s = 2, levels a b c d e become a
    // a a b c.
    std::fill(niv.begin(), niv.begin() + s, niv[static_cast<std::size_t>(s)]);
  }
}

}  // namespace orv::trace
