// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/receiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/module/normal_quantile.h"
#include "sim/module/vco.h"

namespace sim {
namespace {

constexpr double kFirstIfMhz = 1575.0;
constexpr double kSecondLoNominalMhz = 1300.0;
constexpr double kTrimDbPerStep = 0.05;
// Beyond this gap only the latest part matters: every detector has settled.
constexpr double kSettledAfterS = 3.0;
// Temperature weight of the calibration segments: the log amplifier's drift
// shrinks towards its bottom.
constexpr std::array<double, 7> kDriftWeight{1.0, 0.95, 0.85, 0.85, 0.8, 0.8, 0.55};
// Video filter of register 3's code: 0 = 300 kHz, 1 = 1 kHz, 2 = 10 kHz.
constexpr std::array<double, 4> kVideoHz{300e3, 1e3, 10e3, 300e3};

double toMw(double db) {
  return std::pow(10.0, db / 10.0);
}

}  // namespace

Receiver::Receiver(Scene scene, ModuleBuild build)
    : scene_(std::move(scene)),
      build_(build),
      state_(LogDetector::kOwnNoiseDb),
      noise_(build.noiseSeed),
      levelTrimDb_(0.0) {
  pathMhz_ = pathFrequencyMhz(oscillatorMhz());
}

// --- tuning ---------------------------------------------------------------

double Receiver::rampCounts(std::size_t entry) const {
  return std::min(holdCounts_ + sram_.word(std::min(entry, Sram::kWords - 1)), Vco::kMaxCounts);
}

double Receiver::oscillatorMhz() const {
  if (followingTable_) return Vco::frequencyMhz(rampCounts(rampEntry_));
  return 0.1 * dividers_[0];
}

double Receiver::pathFrequencyMhz(double oscMhz) const {
  return (oscMhz - kFirstIfMhz) + (kSecondLoNominalMhz - 0.01 * dividers_[1]);
}

double Receiver::tunedFrequencyMhz() const {
  return pathFrequencyMhz(oscillatorMhz());
}

void Receiver::programSynthesiser(int index, std::uint32_t divider, double t) {
  advanceTo(t);
  dividers_.at(index) = divider;
  pathMhz_ = tunedFrequencyMhz();
  state_.restartPeak();
  peakSince_ = t;
}

void Receiver::updateRamp() {
  const bool follow = (registers_[0] & 0x80) && !(registers_[0] & 0x40);
  if (follow && !followingTable_) {
    holdCounts_ = Vco::countsFor(0.1 * dividers_[0]);
    rampEntry_ = 0;
    rampReads_ = 0;
  }
  followingTable_ = follow;
  pathMhz_ = tunedFrequencyMhz();
}

void Receiver::stepRamp(double t) {
  if (!followingTable_ || !(registers_[2] & 0x08)) return;
  if (rampReads_ == 0) firstRampRead_ = t;
  ++rampReads_;
  if (rampReads_ == 2) lagSamples_ = rampLagSamples(build_.rampLagS, t - firstRampRead_);
  rampEntry_ = std::min(rampReads_, Sram::kWords - 1);
  // The detector path sees the entry the oscillator held lagSamples_ reads ago.
  const std::size_t seen = rampReads_ > static_cast<std::size_t>(lagSamples_)
                               ? rampReads_ - static_cast<std::size_t>(lagSamples_)
                               : 0;
  pathMhz_ = pathFrequencyMhz(Vco::frequencyMhz(rampCounts(seen)));
}

// --- registers --------------------------------------------------------------

void Receiver::writeRegister(int index, std::uint8_t value, double t) {
  advanceTo(t);
  const std::uint8_t before = registers_.at(index);
  registers_[index] = value;
  // The FPGA empties the peak hold whenever it switches the signal path, so
  // a reading never carries a level from the previous setting.
  state_.restartPeak();
  peakSince_ = t;
  if (index == 0) updateRamp();
  if (index == 1) state_.setDischarging(quasiPeakSelected() && (value & 0x02));
  if (index == 2 && (value & 0x40) && !(before & 0x40)) sram_.startLoad();
}

void Receiver::setLevelTrim(std::uint8_t setting, double t) {
  advanceTo(t);
  levelTrimDb_ = kTrimDbPerStep * (static_cast<int>(setting) - build_.potentiometers[0]);
}

void Receiver::latchExpanderLines(std::uint16_t lines) {
  if (registers_[2] & 0x40) sram_.store(lines);
}

ResolutionFilter Receiver::filter() const {
  return ResolutionFilter::forCode(registers_[0]);
}

int Receiver::calibrationRow() const {
  return ResolutionFilter::calibrationRow(registers_[0]);
}

InputRange Receiver::range() const {
  if (registers_[1] & 0x10) return InputRange::Preamplifier;
  if (registers_[1] & 0x20) return InputRange::Attenuator;
  return InputRange::Direct;
}

double Receiver::rangeGainDb() const {
  switch (range()) {
    case InputRange::Attenuator:
      return -20.0 + build_.attenuatorErrorDb;
    case InputRange::Preamplifier:
      return 20.0 + build_.preamplifierErrorDb;
    case InputRange::Direct:
      break;
  }
  return 0.0;
}

double Receiver::videoBandwidthHz() const {
  return kVideoHz[registers_[3] & 3];
}

bool Receiver::quasiPeakSelected() const {
  return registers_[1] & 0x01;
}

double Receiver::videoTimeConstant() const {
  return 1.0 / (2.0 * std::numbers::pi * videoBandwidthHz());
}

// --- signal ---------------------------------------------------------------

DetectorInput Receiver::detectorInput(double t) const {
  const ResolutionFilter rbw = filter();
  const FilteredPower input = scene_.powerAt(pathMhz_, rbw, t);
  const double gain = toMw(rangeGainDb());
  // The thermal floor is the receiver's own: the attenuator raises the noise
  // figure by its loss, so only the preamplifier lifts the floor at the detector.
  const double floorDb = thermalFloorDbm(scene_.noiseFigureDb, rbw.bandwidthHz()) +
                         (range() == InputRange::Preamplifier ? rangeGainDb() : 0.0);
  const double leakMw =
      toMw(build_.feedthroughDb[static_cast<int>(range())]) * rbw.powerGain(pathMhz_ * 1e6);
  const double noiseMw = toMw(floorDb) + toMw(LogDetector::kOwnNoiseDb) + input.noiseLikeMw * gain;
  const double totalMw =
      input.totalMw * gain + leakMw + toMw(floorDb) + toMw(LogDetector::kOwnNoiseDb);
  return {10.0 * std::log10(totalMw) + levelTrimDb_, noiseMw / totalMw};
}

void Receiver::advanceTo(double t) {
  if (t <= now_) return;
  const double tau = videoTimeConstant();
  if (t - now_ > kSettledAfterS) {
    state_.hold(detectorInput(now_), t - kSettledAfterS - now_, tau);
    now_ = t - kSettledAfterS;
  }
  const ResolutionFilter rbw = filter();
  while (now_ < t) {
    const std::optional<double> change = scene_.nextChangeAfter(pathMhz_, rbw, now_);
    const double end = change && *change > now_ ? std::min(*change, t) : t;
    state_.hold(detectorInput(0.5 * (now_ + end)), end - now_, tau);
    now_ = end;
  }
}

double Receiver::noiseSpreadDb(const DetectorInput& input) const {
  const double video = videoBandwidthHz();
  return kLogNoiseSpreadDb * input.noiseShare *
         std::sqrt(std::min(1.0, video / filter().bandwidthHz()));
}

double Receiver::readingNoiseDb(const DetectorInput& input, double dwellS) {
  const double spread = noiseSpreadDb(input);
  // The peak of n independent looks at the smoothed envelope during the dwell.
  const double looks = 1.0 + dwellS * std::min(videoBandwidthHz(), filter().bandwidthHz());
  std::uniform_real_distribution<double> uniform(1e-12, 1.0);
  const double exceed = -std::expm1(std::log(uniform(noise_)) / std::min(looks, 1e7));
  return spread * normalUpperQuantile(std::clamp(exceed, 1e-15, 1.0 - 1e-15));
}

// The quasi-peak detector charges over about a millisecond: its reading
// averages the noise envelope over that many independent looks.
double Receiver::quasiPeakNoiseDb(const DetectorInput& input) {
  const double looks = 1.0 + DetectorState::kQuasiPeakChargeS *
                                 std::min(videoBandwidthHz(), filter().bandwidthHz());
  std::normal_distribution<double> averaged(0.0, noiseSpreadDb(input) / std::sqrt(looks));
  return averaged(noise_);
}

double Receiver::peakReading(const DetectorInput& input, double dwellS) {
  const double now = state_.videoDb();
  const double held = state_.takePeak();
  // The noise excursions ride on the present level; a higher level held
  // earlier in the dwell (a pulse) stands on its own.
  const double noisy = now + readingNoiseDb(input, dwellS);
  constexpr double kHeldAboveNoiseDb = 0.5;
  return held - now < kHeldAboveNoiseDb ? noisy : std::max(held, noisy);
}

double Receiver::driftedDb(double levelDb, double t) const {
  return levelDb + kDriftWeight[LogDetector::segment(levelDb)] * scene_.drift.offsetDb(t);
}

std::uint8_t Receiver::readDetector(double t) {
  advanceTo(t);
  const DetectorInput input = detectorInput(t);
  const double level = quasiPeakSelected() ? state_.quasiPeakDb() + quasiPeakNoiseDb(input)
                                           : peakReading(input, t - peakSince_);
  peakSince_ = t;
  const std::uint8_t code =
      LogDetector::quantise(detector_.code(calibrationRow(), driftedDb(level, t)));
  stepRamp(t);
  return code;
}

std::uint16_t Receiver::readTuningVoltage(double t) {
  advanceTo(t);
  const double counts =
      followingTable_ ? rampCounts(rampEntry_) : Vco::countsFor(0.1 * dividers_[0]);
  // A quarter of a count: the oscillator moves about 0.4 MHz per count near
  // the top of the band, so a noisier converter would shift ramp points by
  // a sizeable part of the narrowest filter.
  std::normal_distribution<double> converterNoise(0.0, 0.25);
  const long reading = std::lround(counts + converterNoise(noise_));
  return static_cast<std::uint16_t>(std::clamp(reading, 0L, 4095L));
}

}  // namespace sim
