// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/normal_quantile.h"

#include <cmath>

namespace sim {

double normalUpperQuantile(double p) {
  if (p > 0.5) return -normalUpperQuantile(1.0 - p);
  // Rational approximation of Abramowitz and Stegun, 26.2.23.
  const double t = std::sqrt(-2.0 * std::log(p));
  return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                 (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
}

}  // namespace sim
