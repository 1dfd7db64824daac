// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the marker readouts show for one trace, computed in one place
// for the desktop's readout panel, the headless tool's marker table and
// remote control alike: the maximum (with the feed-through left out), each
// cursor's level or noise density, the signed delta of cursor 3 against
// cursor 2, and the band measurements between cursors 2 and 3.

#include <array>
#include <optional>
#include <span>

#include "markers/band_measurements.h"
#include "markers/peak_finder.h"

namespace orv::markers {

// The module's own local-oscillator feed-through sits at 0 MHz and, through
// the 1 MHz filter, falls into the noise within 7 MHz (-24.5 dBm at 0 MHz,
// the floor by 7 MHz): below 8 MHz it would take the maximum and the peak
// table at every span that starts at 0 MHz.
inline constexpr double kFeedThroughCutMHz = 8.0;

struct MarkerSettings {
  double excursionDb = 6.0;
  std::optional<double> threshold;  // no peak below it; none: no threshold
  bool distinctPeaks = true;        // the peak table lists peaks, not the highest samples
  bool ignoreBelow = true;          // leave out what lies below ignoreBelowMHz
  double ignoreBelowMHz = kFeedThroughCutMHz;
  std::array<bool, 4> noise{};  // [1..3]: cursor k reads noise density
  double xdbDown = 26.0;        // the x of the x dB bandwidth
  double occupiedShare = 0.99;
};

// One trace as drawn: point i lies at firstHz + i * stepHz (stepHz 0 in
// zero span), in the unit in force.
struct DrawnTrace {
  std::span<const double> levels;
  double firstHz = 0.0;
  double stepHz = 0.0;
  double rbwHz = 0.0;
};

struct CursorReadout {
  int index = 0;
  double frequencyHz = 0.0;
  double value = 0.0;  // the level, or the noise density (per hertz) with noise on
  bool noise = false;
};

struct BandReadout {
  std::optional<double> channelPower;  // in the unit in force
  std::optional<double> occupiedHz;
  std::optional<XdbBandwidth> xdb;
};

struct MarkerReadouts {
  std::optional<int> maximum;                           // index of the highest point not left out
  std::array<std::optional<CursorReadout>, 4> cursors;  // [1..3]
  // Cursor 3 against cursor 2, signed: positive when 3 is higher / above.
  std::optional<double> deltaHz;
  std::optional<double> deltaLevel;
  BandReadout band;  // between cursors 2 and 3
};

// The criteria of the peak search and the maximum for this trace.
PeakCriteria peakCriteria(const MarkerSettings& settings, const DrawnTrace& trace);

// cursorIndex[k] < 0: cursor k not shown (the pair 2-3 needs both).
MarkerReadouts computeReadouts(const DrawnTrace& trace, const MarkerSettings& settings,
                               const std::array<int, 4>& cursorIndex);

}  // namespace orv::markers
