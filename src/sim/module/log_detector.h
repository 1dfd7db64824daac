// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logarithmic detector and its 8-bit converter. Each resolution filter
// reaches the detector with its own insertion loss, so each has its own row
// of break-point codes at 0, -10 ... -70 dB; between and beyond them the
// transfer is the straight line through neighbouring break points, which is
// exactly what the calibration page tells the application.

#include <array>
#include <cstdint>

namespace sim {

class LogDetector {
 public:
  static constexpr int kFilters = 3;
  static constexpr int kBreakPoints = 8;
  using Row = std::array<std::uint8_t, kBreakPoints>;

  LogDetector();

  // Codes at 0, -10 ... -70 dB through filter `filter` (0 = 1 MHz, 1 = 120
  // kHz, 2 = 12 kHz), as stored in the calibration page.
  const Row& breakCodes(int filter) const { return rows_.at(filter); }

  // Converter output for a level at the detector (dB relative to the
  // direct range's dBm), before rounding and clipping.
  double code(int filter, double levelDb) const;

  // What the converter delivers: rounded and held within 0..255.
  static std::uint8_t quantise(double code);

  // Calibration segment (0..6) a level falls in, as the application's
  // decoding would place its code.
  static int segment(double levelDb);

  // The detector's own noise at its input; the reading never falls below it.
  static constexpr double kOwnNoiseDb = -88.0;

 private:
  std::array<Row, kFilters> rows_;
};

}  // namespace sim
