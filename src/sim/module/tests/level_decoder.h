// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the application turns the module's calibration page and detector codes
// into levels, written down independently of the application so the module
// can be checked against it.

#include <array>
#include <cstdint>

#include "sim/core/eeprom.h"

namespace sim::test {

struct CalibrationRow {
  std::array<int, 8> code{};
  std::array<double, 7> slope{};
  std::array<double, 7> intercept{};

  double segmentLevel(int k, int v) const { return v * slope[k] + intercept[k]; }
  int segmentOf(int v) const {
    for (int k = 0; k < 6; ++k) {
      if (v > code[k + 1]) return k;
    }
    return 6;
  }
  double level(int v) const { return segmentLevel(segmentOf(v), v); }
};

inline constexpr std::array<double, 7> kTemperatureWeight{1.0, 0.95, 0.85, 0.85, 0.8, 0.8, 0.55};

struct LevelDecoder {
  explicit LevelDecoder(const Eeprom& e) {
    for (int r = 0; r < 3; ++r) {
      CalibrationRow& row = rows[r];
      for (int i = 0; i < 8; ++i) row.code[i] = e.at(2 + 8 * r + i);
      for (int k = 0; k < 7; ++k) {
        row.slope[k] = 10.0 / (row.code[k] - row.code[k + 1]);
        row.intercept[k] = -10.0 * k - row.slope[k] * row.code[k];
      }
    }
    corAmpli = rows[0].segmentLevel(3, e.at(26)) - 20.0 + 50.0;
    corAtte = rows[0].segmentLevel(2, e.at(27)) + 20.0;
    corTemp = {rows[0].segmentLevel(1, e.at(28)), rows[0].segmentLevel(0, e.at(29))};
  }

  // Level correction of a range code of FPGA register 1 (0x28, 0x48, 0x18).
  double rangeCorrection(int rangeCode) const {
    if (rangeCode == 0x28) return 20.0 - corAtte;
    if (rangeCode == 0x48) return 0.0;
    return -20.0 - corAmpli;
  }

  double level(int filterRow, int rangeCode, int v, double deltaN = 0.0) const {
    const CalibrationRow& row = rows[filterRow];
    return row.level(v) + rangeCorrection(rangeCode) -
           kTemperatureWeight[row.segmentOf(v)] * deltaN;
  }

  std::array<CalibrationRow, 3> rows;
  double corAmpli = 0.0;
  double corAtte = 0.0;
  std::array<double, 2> corTemp{};
};

}  // namespace sim::test
