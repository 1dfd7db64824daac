// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/noise_marker.h"

#include <cmath>

namespace orv::markers {

// Brings a level to noise per hertz: -60 read at 1 MHz becomes -60 + 2.51 - 60.52 = -118.01.
double noiseBandwidthHz(double rbwHz) {
  return kNoiseBandwidthRatio * rbwHz;
}

double noiseDensity(double level, double rbwHz) {
  return level + kLogDetectorNoiseBiasDb - 10.0 * std::log10(noiseBandwidthHz(rbwHz));
}

}  // namespace orv::markers
