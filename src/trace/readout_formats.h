#pragma once
// Texts of the graph readouts and the peak table.

#include <string>
#include <string_view>

namespace orv::trace {

// "3 : 145.50 MHz"
std::string peakFrequencyText(int number, double mhz);
// "-45.3 dB" (dB in both units)
std::string peakLevelText(double level);
// Two decimals right-aligned in at least seven places: "  12.34 MHz".
std::string cursorFrequencyText(double mhz);
// "-45.3 dBm"
std::string cursorLevelText(double level, std::string_view unit);
// " 3.5 dB" with its leading blank.
std::string deltaLevelText(double difference);

}  // namespace orv::trace
