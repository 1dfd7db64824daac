// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/level_conversion.h"

#include <algorithm>

namespace orv::trace {

// Converts detector bytes to levels through a 256-entry table built from the calibration record.
// The first break point below the reading wins, so code[1] to code[6] must descend.
int segmentOf(int v, const CalRecord& cal) {
  for (int k = 0; k < 6; ++k) {
    if (v > cal.code[static_cast<std::size_t>(k + 1)]) return k;
  }
  return 6;
}

std::array<double, 256> levelTable(const ConversionSettings& s) {
  std::array<double, 256> table{};
  for (int v = 0; v < 256; ++v) {
    const auto k = static_cast<std::size_t>(segmentOf(v, s.cal));
    // Drift is subtracted by segment weight: in segment 1 a deltaN of 2 lowers the level by 1.9
    // dB.
    table[static_cast<std::size_t>(v)] = v * s.cal.slope[k] + s.cal.intercept[k] + s.RefdB1 +
                                         107.0 * s.dB - kTemperatureWeight[k] * s.deltaN;
  }
  // Must follow the loop, which gives reading 0 an ordinary level.
  if (s.quasiPeak) table[0] = kNotMeasured;
  return table;
}

void convertReadings(std::span<const std::uint8_t> valADC, std::span<double> niv,
                     const ConversionSettings& s) {
  const std::array<double, 256> table = levelTable(s);
  const std::size_t count = std::min(valADC.size(), niv.size());
  for (std::size_t i = 0; i < count; ++i) niv[i] = table[valADC[i]];
}

}  // namespace orv::trace
