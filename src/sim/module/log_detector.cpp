// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/log_detector.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// Log-amplifier law of this design: about 2.4 codes per dB with a slight
// conformance ripple; narrower filters lose a little more in front of it.
constexpr double kCodeAtTop = 222.0;
constexpr double kCodesPerDb = 2.4;
constexpr std::array<double, LogDetector::kFilters> kFilterLossDb{0.0, -1.4, -2.6};

double lawCode(int filter, double levelDb) {
  const double ripple = 0.7 * std::sin(0.37 * levelDb + filter);
  return kCodeAtTop + kCodesPerDb * (levelDb + kFilterLossDb[filter]) + ripple;
}

}  // namespace

LogDetector::LogDetector() {
  for (int r = 0; r < kFilters; ++r) {
    for (int i = 0; i < kBreakPoints; ++i) {
      rows_[r][i] = quantise(lawCode(r, -10.0 * i));
    }
  }
}

int LogDetector::segment(double levelDb) {
  return std::clamp(static_cast<int>(std::floor(-levelDb / 10.0)), 0, kBreakPoints - 2);
}

double LogDetector::code(int filter, double levelDb) const {
  const Row& row = rows_.at(filter);
  const int k = segment(levelDb);
  const double upper = row[k];
  const double lower = row[k + 1];
  const double fraction = (-10.0 * k - levelDb) / 10.0;
  return upper + (lower - upper) * fraction;
}

std::uint8_t LogDetector::quantise(double code) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(code), 0L, 255L));
}

}  // namespace sim
