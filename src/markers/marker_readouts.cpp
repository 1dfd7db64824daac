// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/marker_readouts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "markers/noise_marker.h"

namespace orv::markers {

// Turns the marker settings and one trace into the values to show. peakCriteria translates the
// settings into search limits, which computeReadouts uses for the maximum. computeReadouts then
// reads the cursors and, from the pair 2-3, the deltas and band measurements; what cannot be
// computed stays unset.
PeakCriteria peakCriteria(const MarkerSettings& settings, const DrawnTrace& trace) {
  PeakCriteria c;
  c.excursionDb = settings.excursionDb;
  c.threshold = settings.threshold.value_or(-std::numeric_limits<double>::infinity());
  if (settings.ignoreBelow && trace.stepHz > 0.0) {
    // Rounded up to the first point at or above the cut: from 0 Hz in 200 kHz steps, 8 MHz gives
    // 40.
    const double first = std::ceil((settings.ignoreBelowMHz * 1e6 - trace.firstHz) / trace.stepHz);
    // Clamped while still a double, so the cast stays in range. A trace wholly below the cut gives
    // its size, meaning no point is left.
    c.firstIndex =
        static_cast<int>(std::clamp(first, 0.0, static_cast<double>(trace.levels.size())));
  }
  return c;
}

MarkerReadouts computeReadouts(const DrawnTrace& trace, const MarkerSettings& settings,
                               const std::array<int, 4>& cursorIndex) {
  MarkerReadouts r;
  const int n = static_cast<int>(trace.levels.size());
  if (n == 0) return r;
  const PeakCriteria criteria = peakCriteria(settings, trace);
  if (criteria.firstIndex < n) {
    const auto top =
        std::max_element(trace.levels.begin() + criteria.firstIndex, trace.levels.end());
    r.maximum = static_cast<int>(top - trace.levels.begin());
  }
  for (int k = 1; k <= 3; ++k) {
    const int i = cursorIndex[k];
    if (i < 0 || i >= n) continue;
    CursorReadout c;
    c.index = i;
    c.frequencyHz = trace.firstHz + i * trace.stepHz;
    c.noise = settings.noise[k];
    c.value = c.noise ? noiseDensity(trace.levels[i], trace.rbwHz) : trace.levels[i];
    r.cursors[k] = c;
  }
  // Both being set also proves their indices valid for the reads below.
  if (r.cursors[2] && r.cursors[3]) {
    r.deltaHz = r.cursors[3]->frequencyHz - r.cursors[2]->frequencyHz;
    // Taken from the raw levels, so a cursor showing noise density does not mix units into the
    // delta.
    r.deltaLevel = trace.levels[cursorIndex[3]] - trace.levels[cursorIndex[2]];
    const Band band{cursorIndex[2], cursorIndex[3], trace.firstHz, trace.stepHz};
    // In zero span the deltas stand, but there is no band to measure.
    if (trace.stepHz > 0.0) {
      r.band.channelPower = channelPower(trace.levels, band, trace.rbwHz);
      r.band.occupiedHz = occupiedBandwidth(trace.levels, band, settings.occupiedShare);
      r.band.xdb = xdbBandwidth(trace.levels, band, settings.xdbDown);
    }
  }
  return r;
}

}  // namespace orv::markers
