// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/detector_state.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// CISPR quasi-peak discharge time constant for the 30 MHz to 1 GHz bands.
constexpr double kChargeTauS = DetectorState::kQuasiPeakChargeS;
constexpr double kDischargeTauS = 0.55;

}  // namespace

void DetectorState::hold(const DetectorInput& input, double durationS, double videoTauS) {
  if (durationS <= 0.0) return;
  const double target = input.levelDb - kLogNoiseBiasDb * input.noiseShare;
  videoDb_ = target + (videoDb_ - target) * std::exp(-durationS / videoTauS);
  // A first-order response moves monotonically, so the piece's highest value
  // is at one of its ends; the start belongs to the hold already unless the
  // hold was just emptied, which drops what came before.
  peakDb_ = std::max(peakDb_, videoDb_);
  holdQuasiPeak(std::pow(10.0, input.levelDb / 20.0), durationS);
}

void DetectorState::holdQuasiPeak(double amplitude, double durationS) {
  if (discharging_) return;
  double left = durationS;
  if (quasiPeak_ >= amplitude) {
    // Only the discharge resistor acts until the envelope rises above the charge.
    const double crossing =
        amplitude > 0.0 ? kDischargeTauS * std::log(quasiPeak_ / amplitude) : left;
    const double decay = std::min(left, crossing);
    quasiPeak_ *= std::exp(-decay / kDischargeTauS);
    left -= decay;
  }
  if (left <= 0.0) return;
  const double settled = amplitude * kDischargeTauS / (kChargeTauS + kDischargeTauS);
  const double tau = kChargeTauS * kDischargeTauS / (kChargeTauS + kDischargeTauS);
  quasiPeak_ = settled + (quasiPeak_ - settled) * std::exp(-left / tau);
}

double DetectorState::takePeak() {
  const double peak = std::max(peakDb_, videoDb_);
  restartPeak();
  return peak;
}

void DetectorState::setDischarging(bool on) {
  discharging_ = on;
  if (on) quasiPeak_ = 0.0;
}

double DetectorState::quasiPeakDb() const {
  return quasiPeak_ > 0.0 ? 20.0 * std::log10(quasiPeak_) : -200.0;
}

}  // namespace sim
