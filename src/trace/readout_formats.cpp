#include "trace/readout_formats.h"

#include <fmt/format.h>

namespace orv::trace {

std::string peakFrequencyText(int number, double mhz) {
  return fmt::format("{} : {:.2f} MHz", number, mhz);
}

std::string peakLevelText(double level) {
  return fmt::format("{:.1f} dB", level);
}

std::string cursorFrequencyText(double mhz) {
  return fmt::format("{:7.2f} MHz", mhz);
}

std::string cursorLevelText(double level, std::string_view unit) {
  return fmt::format("{:.1f} {}", level, unit);
}

std::string deltaLevelText(double difference) {
  return fmt::format(" {:.1f} dB", difference);
}

}  // namespace orv::trace
