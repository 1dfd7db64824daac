// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happens behind the logarithmic amplifier over time: the video filter
// smooths the log envelope, the peak detector holds its highest value, and
// the quasi-peak detector charges fast and discharges slowly on the linear
// envelope. The input is constant over each call of hold().

namespace sim {

struct DetectorInput {
  double levelDb = -200.0;  // mean power at the detector
  double noiseShare = 0.0;  // share of that power that is noise-like
};

class DetectorState {
 public:
  static constexpr double kEmptyDb = -300.0;
  // CISPR quasi-peak charge time constant for the 30 MHz to 1 GHz bands.
  static constexpr double kQuasiPeakChargeS = 1e-3;

  explicit DetectorState(double startDb) : videoDb_(startDb), peakDb_(kEmptyDb) {}

  void hold(const DetectorInput& input, double durationS, double videoTauS);

  // Highest video level since the last restart, which it then is.
  double takePeak();
  // Empties the hold: from now on it follows the video level.
  void restartPeak() { peakDb_ = kEmptyDb; }

  // Discharge switch of the quasi-peak detector: held empty while closed.
  void setDischarging(bool on);
  double quasiPeakDb() const;

  double videoDb() const { return videoDb_; }

 private:
  void holdQuasiPeak(double amplitude, double durationS);

  double videoDb_;
  double peakDb_;
  double quasiPeak_ = 0.0;  // linear envelope amplitude
  bool discharging_ = false;
};

// Mean of the log of a Rayleigh envelope lies this far below its power.
inline constexpr double kLogNoiseBiasDb = 2.51;
// Standard deviation of the log of a Rayleigh envelope.
inline constexpr double kLogNoiseSpreadDb = 5.57;

}  // namespace sim
