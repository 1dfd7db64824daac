// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/vco.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr double kBottomMhz = 1520.0;
constexpr double kSpanMhz = 1120.0;
constexpr double kCurvature = 12000.0;  // counts per e-fold of the flattening
// Scales the curve so that kMaxCounts lands on 2640 MHz.
const double kNormalise = 1.0 - std::exp(-Vco::kMaxCounts / kCurvature);

}  // namespace

double Vco::frequencyMhz(double counts) {
  return kBottomMhz + kSpanMhz * (1.0 - std::exp(-counts / kCurvature)) / kNormalise;
}

double Vco::countsFor(double freqMhz) {
  // Clamping the share also keeps the logarithm's argument below positive.
  const double share = std::clamp((freqMhz - kBottomMhz) / kSpanMhz, 0.0, 1.0);
  // Inverts frequencyMhz: 2080 MHz is share 0.5, about 1874 counts, fewer than half the range
  // because the curve flattens.
  return std::clamp(-kCurvature * std::log(1.0 - share * kNormalise), 0.0, kMaxCounts);
}

}  // namespace sim
