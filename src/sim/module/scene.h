// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the antenna sees: emitters over a thermal noise floor, and the
// module's temperature drift. Levels are at the module's input in dBm.

#include <optional>
#include <vector>

#include "sim/module/resolution_filter.h"

namespace sim {

struct CwEmitter {
  double freqMhz = 0.0;
  double levelDbm = 0.0;
};

// A carrier keyed on for widthUs every periodMs; levelDbm is the pulse power.
struct PulsedEmitter {
  double freqMhz = 0.0;
  double levelDbm = 0.0;
  double periodMs = 10.0;
  double widthUs = 100.0;
  double delayUs = 0.0;  // first pulse's start after time 0
};

// A noise-like signal (digital broadcast, a mobile downlink) spread evenly
// over widthMhz; levelDbm is its total power.
struct BandEmitter {
  double centerMhz = 0.0;
  double widthMhz = 1.0;
  double levelDbm = 0.0;
};

// Slow detector offset from the module's temperature: amplitudeDb × sin(2πt/periodS).
struct Drift {
  double amplitudeDb = 0.0;
  double periodS = 600.0;

  double offsetDb(double t) const;
};

// Power reaching the detector through the resolution filter at one instant.
struct FilteredPower {
  double totalMw = 0.0;
  double noiseLikeMw = 0.0;  // part of the total that fluctuates like noise
};

struct Scene {
  double noiseFigureDb = 25.0;
  Drift drift;
  std::vector<CwEmitter> cw;
  std::vector<PulsedEmitter> pulsed;
  std::vector<BandEmitter> bands;

  // Emitter power at the input seen through `filter` tuned to freqMhz at
  // time t. The thermal floor is the receiver's, see thermalFloorDbm.
  FilteredPower powerAt(double freqMhz, const ResolutionFilter& filter, double t) const;
  // The next time after t at which a pulse seen through the filter starts or
  // ends, if any pulse is within the filter's reach.
  std::optional<double> nextChangeAfter(double freqMhz, const ResolutionFilter& filter,
                                        double t) const;
};

// Thermal noise at the input for a noise figure and bandwidth, in dBm.
double thermalFloorDbm(double noiseFigureDb, double bandwidthHz);

}  // namespace sim
