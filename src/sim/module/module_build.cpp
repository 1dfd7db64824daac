// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/module_build.h"

#include <cmath>

namespace sim {

// Picks a module's lag, gain errors and potentiometer bytes by identity, and turns a build's lag
// into whole-sample offsets for five ramp plans by way of each divisor's sample period. Nothing
// here keeps state between calls.
ModuleBuild moduleBuildFor(std::uint8_t identity) {
  ModuleBuild build;
  build.identity = identity;
  if (identity == 3) {
    build.rampLagS = 92e-6;
    build.attenuatorErrorDb = -0.5;
    build.preamplifierErrorDb = -1.7;
    build.potentiometers = {0x71, 0x8C};
  }
  return build;
}

double nominalRampSamplePeriod(int clockDivisor) {
  // A byte read and its acknowledge: eleven periods of the bridge's bit
  // clock, 12 MHz / ((1 + divisor) × 2).
  constexpr double kBitsPerSample = 11.0;
  return kBitsPerSample * (clockDivisor + 1) * 2.0 / 12e6;
}

int rampLagSamples(double lagS, double samplePeriodS) {
  return 1 + static_cast<int>(std::lround(lagS / samplePeriodS));
}

std::array<std::int8_t, 5> rampOffsets(const ModuleBuild& build) {
  constexpr std::array<int, 5> kDivisors{15, 29, 59, 29, 59};
  std::array<std::int8_t, 5> offsets{};
  for (std::size_t i = 0; i < kDivisors.size(); ++i) {
    // The default lag of 117 µs gives 5, 3, 2, 3, 2: at divisor 15 a sample takes 29.3 µs, so the
    // lag rounds to 4 samples, plus 1.
    offsets[i] = static_cast<std::int8_t>(
        rampLagSamples(build.rampLagS, nominalRampSamplePeriod(kDivisors[i])));
  }
  return offsets;
}

}  // namespace sim
