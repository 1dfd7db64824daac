// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The module's signal chain from the input to the 8-bit converter, and the
// first oscillator with its ramp. The chips on the bus drive it: the
// synthesisers tune it, the FPGA registers switch filters, ranges, detectors
// and the ramp, the converters read it. All timing is the bus time `t` the
// chips receive; there is no other clock.

#include <array>
#include <cstdint>
#include <random>

#include "sim/module/detector_state.h"
#include "sim/module/log_detector.h"
#include "sim/module/module_build.h"
#include "sim/module/resolution_filter.h"
#include "sim/module/scene.h"
#include "sim/module/sram.h"

namespace sim {

class Receiver {
 public:
  Receiver(Scene scene, ModuleBuild build);

  // Synthesiser 0 (first oscillator, 100 kHz steps) or 1 (second, 10 kHz).
  void programSynthesiser(int index, std::uint32_t divider, double t);
  void writeRegister(int index, std::uint8_t value, double t);
  // Potentiometer A trims the detector's level; the factory set it to the
  // EEPROM value, and each step away shifts readings by 0.05 dB.
  void setLevelTrim(std::uint8_t setting, double t);
  // The expander's 16 output lines; the FPGA writes them into the SRAM
  // while register 2 bit 6 is set.
  void latchExpanderLines(std::uint16_t lines);

  // One conversion of the 8-bit converter at time t.
  std::uint8_t readDetector(double t);
  // One conversion of the 12-bit converter: VCO1's tuning voltage.
  std::uint16_t readTuningVoltage(double t);

  // Inspection.
  double tunedFrequencyMhz() const;
  std::uint32_t divider(int index) const { return dividers_.at(index); }
  std::uint8_t registerValue(int index) const { return registers_.at(index); }
  const Sram& sram() const { return sram_; }
  const LogDetector& logDetector() const { return detector_; }
  const ModuleBuild& build() const { return build_; }
  const Scene& scene() const { return scene_; }
  Scene& scene() { return scene_; }
  // Mean power at the detector at time t for the present tuning, in dB.
  DetectorInput detectorInput(double t) const;

 private:
  void advanceTo(double t);
  void updateRamp();
  void stepRamp(double t);
  double oscillatorMhz() const;
  double rampCounts(std::size_t entry) const;
  double pathFrequencyMhz(double oscillatorMhz) const;

  ResolutionFilter filter() const;
  int calibrationRow() const;
  InputRange range() const;
  double rangeGainDb() const;
  double videoBandwidthHz() const;
  double videoTimeConstant() const;
  bool quasiPeakSelected() const;
  double peakReading(const DetectorInput& input, double dwellS);
  double readingNoiseDb(const DetectorInput& input, double dwellS);
  double quasiPeakNoiseDb(const DetectorInput& input);
  double noiseSpreadDb(const DetectorInput& input) const;
  double driftedDb(double levelDb, double t) const;

  Scene scene_;
  ModuleBuild build_;
  LogDetector detector_;
  Sram sram_;
  DetectorState state_;
  std::mt19937_64 noise_;

  std::array<std::uint32_t, 2> dividers_{15750, 130000};
  std::array<std::uint8_t, 4> registers_{};
  double levelTrimDb_ = 0.0;

  double now_ = 0.0;
  double peakSince_ = 0.0;

  // Ramp: the oscillator follows the SRAM table from the voltage held when
  // the loop was opened; the detector path trails it by `lagSamples_`.
  bool followingTable_ = false;
  double holdCounts_ = 0.0;
  std::size_t rampEntry_ = 0;
  std::size_t rampReads_ = 0;
  double firstRampRead_ = 0.0;
  int lagSamples_ = 1;
  double pathMhz_ = 0.0;  // input frequency the detector path sees now
};

}  // namespace sim
