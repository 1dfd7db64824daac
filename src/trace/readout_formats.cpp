// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/readout_formats.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "state/instrument.h"

namespace orv::trace {

// Turns levels and frequencies into readout text; isMeasured keeps shownLevel and levelText from
// passing the quasi-peak mark on as a number.
bool isMeasured(double level) {
  // Half the mark lies far below real levels, so a mark that had a small offset added still counts
  // as not measured.
  return std::isfinite(level) && level > kNotMeasured / 2;
}

double shownLevel(double level) {
  return isMeasured(level) ? level : std::numeric_limits<double>::quiet_NaN();
}

std::string peakFrequencyText(int number, double mhz) {
  return fmt::format("{} : {:.2f} MHz", number, mhz);
}

std::string cursorFrequencyText(double mhz) {
  return fmt::format("{:7.2f} MHz", mhz);
}

std::string levelText(double level, std::string_view unit) {
  if (!isMeasured(level)) return std::string(kNotMeasuredText);
  return fmt::format("{:.1f} {}", level, unit);
}

std::string deltaLevelText(double difference) {
  if (!std::isfinite(difference)) return fmt::format(" {}", kNotMeasuredText);
  return fmt::format(" {:.1f} dB", difference);
}

}  // namespace orv::trace
