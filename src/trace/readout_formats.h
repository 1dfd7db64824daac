// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the graph readouts and the peak table.

#include <string>
#include <string_view>

namespace orv::trace {

// What a readout shows for a quasi-peak point not measured yet.
inline constexpr std::string_view kNotMeasuredText = "---";

// False for the quasi-peak mark of a point not measured yet (and anything
// not finite): such a level is no level and is never shown as a number.
bool isMeasured(double level);
// The level for a numeric readout: NaN, which it shows as not measured,
// when the point was not measured.
double shownLevel(double level);

// "3 : 145.50 MHz"
std::string peakFrequencyText(int number, double mhz);
// Two decimals right-aligned in at least seven places: "  12.34 MHz".
std::string cursorFrequencyText(double mhz);
// "-45.3 dBm": the cursor readouts and the peak table name the unit in force.
std::string levelText(double level, std::string_view unit);
// Each level text reads "---" when its level is not measured (or, for the
// difference, when it is no number).
// " 3.5 dB" with its leading blank.
std::string deltaLevelText(double difference);

}  // namespace orv::trace
