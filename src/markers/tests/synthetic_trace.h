// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Traces shaped as the analyser draws them: a noise floor with a few dB of
// ripple and carriers that take several neighbouring points.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace orv::markers::testing {

struct Carrier {
  int index;
  double level;
};

inline std::vector<double> noiseFloor(int points, double floor, double rippleDb, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> ripple(-rippleDb / 2.0, rippleDb / 2.0);
  std::vector<double> levels(points);
  for (double& l : levels) l = floor + ripple(gen);
  return levels;
}

// Each carrier is 3 dB down one point from its centre and 12 dB two points
// away, so it covers several points above the floor.
inline void addCarriers(std::vector<double>& levels, const std::vector<Carrier>& carriers) {
  for (const Carrier& c : carriers) {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      const double d = i - c.index;
      levels[i] = std::max(levels[i], c.level - 3.0 * d * d);
    }
  }
}

}  // namespace orv::markers::testing
