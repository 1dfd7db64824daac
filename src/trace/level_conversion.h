// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Detector readings to levels with the calibration record of the selected
// resolution filter: seven straight segments, each with its own sensitivity
// to the detector's temperature drift.

#include <array>
#include <cstdint>
#include <span>

#include "state/instrument.h"

namespace orv::trace {

// How strongly each segment follows the measured drift `deltaN`.
inline constexpr std::array<double, 7> kTemperatureWeight{1.0, 0.95, 0.85, 0.85, 0.8, 0.8, 0.55};

// Segment of reading v: strict tests from the top, so a reading equal to a
// break point belongs to the lower segment; below code[7] segment 6 extends.
int segmentOf(int v, const CalRecord& cal);

struct ConversionSettings {
  const CalRecord& cal;
  double RefdB1 = 0.0;     // level correction of the input range
  int dB = 0;              // 1 adds 107 dB (dBuV)
  double deltaN = 0.0;     // temperature drift
  bool quasiPeak = false;  // a zero reading then means "not measured yet"
};

// Level of every possible reading, so a sweep costs one look-up per point.
std::array<double, 256> levelTable(const ConversionSettings& s);

// niv[i] = level of valADC[i] for every i of the shorter span.
void convertReadings(std::span<const std::uint8_t> valADC, std::span<double> niv,
                     const ConversionSettings& s);

}  // namespace orv::trace
