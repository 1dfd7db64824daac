// SPDX-License-Identifier: GPL-3.0-or-later
// What the markers cost per sweep of 5001 points, all at once as the
// readout panel shows them: the peak search (the peak table's distinct
// signals), the noise marker and the band measurements between two
// cursors; and one step to the next peak, which an operator's key makes.

#include <benchmark/benchmark.h>

#include "markers/band_measurements.h"
#include "markers/noise_marker.h"
#include "markers/peak_finder.h"
#include "markers/tests/synthetic_trace.h"

namespace {

using namespace orv::markers;

void AllMarkersPerSweep(benchmark::State& state) {
  std::vector<double> levels = testing::noiseFloor(5001, -90.0, 4.0, 11);
  testing::addCarriers(levels, {{400, -30.0}, {1700, -45.0}, {2500, -20.0}, {4100, -55.0}});
  const Band band{2300, 2700, 400e6, 200e3};
  for (auto _ : state) {
    const PeakCriteria criteria{.excursionDb = 6.0, .threshold = -80.0, .firstIndex = 10};
    auto peaks = peaksByLevel(levels, criteria);
    double noise = noiseDensity(levels[3000], 120e3);
    auto power = channelPower(levels, band, 1e6);
    auto obw = occupiedBandwidth(levels, band);
    auto xdb = xdbBandwidth(levels, band, 26.0);
    benchmark::DoNotOptimize(peaks);
    benchmark::DoNotOptimize(noise);
    benchmark::DoNotOptimize(power);
    benchmark::DoNotOptimize(obw);
    benchmark::DoNotOptimize(xdb);
  }
}
BENCHMARK(AllMarkersPerSweep)->Unit(benchmark::kMicrosecond);

void StepToNextPeak(benchmark::State& state) {
  std::vector<double> levels = testing::noiseFloor(5001, -90.0, 4.0, 11);
  testing::addCarriers(levels, {{400, -30.0}, {1700, -45.0}, {2500, -20.0}, {4100, -55.0}});
  for (auto _ : state) {
    benchmark::DoNotOptimize(stepToPeak(levels, {}, PeakStep::NextLower, 2500));
  }
}
BENCHMARK(StepToNextPeak)->Unit(benchmark::kMicrosecond);

}  // namespace
