// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/resolution_filter.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr int kStages = 4;
// Each stage's width term, chosen so the cascade is 3 dB down at half the
// bandwidth.
const double kStageTerm = std::pow(2.0, 1.0 / kStages) - 1.0;
constexpr double kUltimateRejection = 1e-9;  // -90 dB
constexpr int kIntegrationSteps = 256;

}  // namespace

ResolutionFilter ResolutionFilter::forCode(int code) {
  switch (code & 3) {
    case 3:
      return ResolutionFilter(120e3);
    case 2:
      return ResolutionFilter(12e3);
    default:
      return ResolutionFilter(1e6);
  }
}

int ResolutionFilter::calibrationRow(int code) {
  switch (code & 3) {
    case 3:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

double ResolutionFilter::powerGain(double offsetHz) const {
  const double x = 2.0 * offsetHz / bandwidthHz_;
  const double gain = std::pow(1.0 + x * x * kStageTerm, -kStages);
  return std::max(gain, kUltimateRejection);
}

double ResolutionFilter::reachHz() const {
  // Where the cascade meets the ultimate rejection.
  const double x2 = (std::pow(kUltimateRejection, -1.0 / kStages) - 1.0) / kStageTerm;
  return 0.5 * bandwidthHz_ * std::sqrt(x2);
}

double ResolutionFilter::bandShare(double lowHz, double highHz) const {
  const double width = highHz - lowHz;
  if (width <= 0.0) return 0.0;
  const double reach = reachHz();
  const double a = std::max(lowHz, -reach);
  const double b = std::min(highHz, reach);
  double passed = kUltimateRejection * (width - std::max(0.0, b - a));
  if (b > a) {
    // Simpson's rule over the part of the band inside the filter's reach.
    const double h = (b - a) / kIntegrationSteps;
    double sum = powerGain(a) + powerGain(b);
    for (int i = 1; i < kIntegrationSteps; ++i) {
      sum += powerGain(a + i * h) * (i % 2 ? 4.0 : 2.0);
    }
    passed += sum * h / 3.0;
  }
  return passed / width;
}

}  // namespace sim
