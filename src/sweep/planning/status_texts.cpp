// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/status_texts.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace orv {

namespace {
// Indexed by typMem, so the order matters: 0 is Ref, 1 Span-Ref, 2 Max.
constexpr std::array<const char*, 3> kMemoryNames{"Ref", "Span-Ref", "Max"};
}  // namespace

std::string UncalText(bool uncalibrated) {
  return uncalibrated ? "UNCAL" : "";
}

std::string AverageText(int CoefMoy) {
  if (CoefMoy == 0) return "";
  // CoefMoy is an exponent: 3 gives "AVG-8".
  return fmt::format("AVG-{}", static_cast<int>(std::pow(2.0, CoefMoy)));
}

std::string MemoryModeText(int plotM, int typMem) {
  // The range check comes before the lookup, so an unknown typMem gives no text.
  if (plotM == 0 || typMem < 0 || typMem >= static_cast<int>(kMemoryNames.size())) return "";
  return kMemoryNames[typMem];
}

}  // namespace orv
