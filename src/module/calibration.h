// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level calibration decoded from the module's EEPROM: the detector break
// points of each resolution filter become seven straight segments, and the
// factory correction codes become levels on filter 0's segments.

#include <array>
#include <cstdint>

#include "state/instrument.h"

namespace orv {

using E2promPage = std::array<std::uint8_t, 32>;

// Shifts of the fast sweep for modules that do not store their own.
inline constexpr std::array<int, 6> kDefaultDecalRapid{5, 3, 2, 3, 2, 0};

enum class CalibrationState {
  Intact,    // every segment straight from the factory codes
  Repaired,  // some segments rebuilt from their neighbours
  Unusable   // a filter has no usable segment: the module cannot measure
};

// Segment k maps code[k] to -10k dB and code[k+1] to -10(k+1) dB. A segment
// whose codes do not descend (equal neighbours would give an infinite slope)
// takes the slope of the nearest intact segment of the same filter, the
// upper one on a tie, and keeps code[k] at -10k dB. Slopes and intercepts are
// therefore always finite unless the result is Unusable.
CalibrationState DecodeCal(const std::uint8_t* codes, CalRecord& cal);

// Fills Cal, CorAmpli, CorAtte and CorTemp from EEPROM page 0. On
// Unusable the module data is left untouched.
CalibrationState DecodeCalibration(const E2promPage& page0, ModuleData& module);

// The five signed shifts stored from EEPROM byte 32 (page 32).
std::array<int, 6> DecodeDecalRapid(const E2promPage& page32);

}  // namespace orv
