// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration pages the factory wrote into the module's EEPROM, measured
// on the module's own models: signature and identity, detector break points
// per filter, the range and 0 MHz reference codes, the ramp offsets and the
// potentiometer trims.

#include <array>
#include <cstdint>

#include "sim/module/log_detector.h"
#include "sim/module/module_build.h"

namespace sim {

inline constexpr std::size_t kEepromImageSize = 64;

// Factory reference levels (dBm at the input) for the range corrections.
inline constexpr double kPreamplifierReferenceDbm = -50.0;
inline constexpr double kAttenuatorReferenceDbm = 0.0;

std::array<std::uint8_t, kEepromImageSize> eepromImage(const ModuleBuild& build,
                                                       const LogDetector& detector);

}  // namespace sim
