// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How SCPI clients set frequencies, as bench analysers take them: the
// centre asked for is kept and the span narrowed until start and stop stay
// within 0-1000 MHz; a start/stop pair becomes the narrowest span of the
// ring that covers it, centred on it as far as the range allows. The
// operator's panel keeps its own rules. Frequencies in MHz.

#include <span>

namespace orv::remote {

inline constexpr double kTopMHz = 1000.0;

struct FrequencyPlan {
  double centre = 0.0;
  unsigned span = 0;
  double Start() const { return centre - span / 2.0; }
  double Stop() const { return centre + span / 2.0; }
};

// The centre with the widest span of `ring` not above `wanted` that keeps
// start and stop in range (zero span fits anywhere in range). `centre` must
// lie within 0-1000 MHz.
FrequencyPlan CentreKeepingRange(std::span<const unsigned> ring, double centre, unsigned wanted);

// The narrowest non-zero span of `ring` at least stop - start wide (the
// widest when none is), centred between them and moved back into range
// when the span is wider than they are apart. `start` < `stop`, both in
// range.
FrequencyPlan CoveringStartStop(std::span<const unsigned> ring, double start, double stop);

}  // namespace orv::remote
