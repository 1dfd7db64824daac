// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {
namespace {

constexpr double kHzPerMhz = 1e6;

double dbmToMw(double dbm) {
  return std::pow(10.0, dbm / 10.0);
}

// A pulse shorter than the filter's response time never reaches full height:
// the filter only builds up for the pulse's length.
double pulseDesensitisation(const PulsedEmitter& p, const ResolutionFilter& filter) {
  const double product = p.widthUs * 1e-6 * filter.bandwidthHz();
  return product >= 1.0 ? 1.0 : product * product;
}

// How long the filter rings after a pulse: the pulse looks at least this long.
double seenWidthS(const PulsedEmitter& p, const ResolutionFilter& filter) {
  return std::max(p.widthUs * 1e-6, 1.0 / filter.bandwidthHz());
}

// Time since the last period start, in [0, period).
double phaseIn(double sinceStart, double period) {
  const double phase = std::fmod(sinceStart, period);
  return phase < 0.0 ? phase + period : phase;
}

bool pulseOn(const PulsedEmitter& p, const ResolutionFilter& filter, double t) {
  return phaseIn(t - p.delayUs * 1e-6, p.periodMs * 1e-3) < seenWidthS(p, filter);
}

bool withinReach(double offsetMhz, const ResolutionFilter& filter) {
  return std::abs(offsetMhz) * kHzPerMhz < filter.reachHz();
}

}  // namespace

double Drift::offsetDb(double t) const {
  if (amplitudeDb == 0.0 || periodS <= 0.0) return 0.0;
  return amplitudeDb * std::sin(2.0 * std::numbers::pi * t / periodS);
}

double thermalFloorDbm(double noiseFigureDb, double bandwidthHz) {
  constexpr double kThermalDbmPerHz = -174.0;
  return kThermalDbmPerHz + noiseFigureDb + 10.0 * std::log10(bandwidthHz);
}

FilteredPower Scene::powerAt(double freqMhz, const ResolutionFilter& filter, double t) const {
  FilteredPower power;
  for (const CwEmitter& e : cw) {
    const double offset = freqMhz - e.freqMhz;
    if (!withinReach(offset, filter)) continue;
    power.totalMw += dbmToMw(e.levelDbm) * filter.powerGain(offset * kHzPerMhz);
  }
  for (const PulsedEmitter& e : pulsed) {
    const double offset = freqMhz - e.freqMhz;
    if (!withinReach(offset, filter) || !pulseOn(e, filter, t)) continue;
    power.totalMw += dbmToMw(e.levelDbm) * pulseDesensitisation(e, filter) *
                     filter.powerGain(offset * kHzPerMhz);
  }
  for (const BandEmitter& e : bands) {
    const double low = (e.centerMhz - 0.5 * e.widthMhz - freqMhz) * kHzPerMhz;
    const double high = (e.centerMhz + 0.5 * e.widthMhz - freqMhz) * kHzPerMhz;
    if (low > filter.reachHz() || high < -filter.reachHz()) continue;
    const double mw = dbmToMw(e.levelDbm) * filter.bandShare(low, high);
    power.totalMw += mw;
    power.noiseLikeMw += mw;
  }
  return power;
}

std::optional<double> Scene::nextChangeAfter(double freqMhz, const ResolutionFilter& filter,
                                             double t) const {
  std::optional<double> next;
  for (const PulsedEmitter& e : pulsed) {
    if (!withinReach(freqMhz - e.freqMhz, filter)) continue;
    const double period = e.periodMs * 1e-3;
    const double start = e.delayUs * 1e-6;
    // Edges closer than this to t count as passed, so rounding never
    // returns t itself.
    const double passed = t + 1e-12;
    // The last rise at or before `passed`, from the phase: stepping by whole
    // periods would never end once the numbers dwarf the period.
    const double rise = passed - phaseIn(passed - start, period);
    const double fall = rise + seenWidthS(e, filter);
    const double candidate = fall > passed ? fall : rise + period;
    if (!next || candidate < *next) next = candidate;
  }
  return next;
}

}  // namespace sim
