// SPDX-License-Identifier: GPL-3.0-or-later
// One parameter as a client sends it, read as every kind of value the
// commands take: the first byte picks the unit. A reading is a finite
// number or an error, never both, never neither.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "remote/scpi/parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::scpi;
  if (size == 0) return 0;
  constexpr std::array kUnits{Unit::Hertz, Unit::Second, Unit::Decibel, Unit::None};
  const Unit unit = kUnits[data[0] % kUnits.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const NumberReading n = ReadNumber(text, unit);
  if (n.value.has_value() == (n.error != 0)) __builtin_trap();
  if (n.value && !std::isfinite(*n.value)) __builtin_trap();
  const NumericRange range{1.0, 64.0, 8.0};
  if (const auto word = RangeValue(text, range)) {
    if (*word != 1.0 && *word != 64.0 && *word != 8.0) __builtin_trap();
    if (!IsCharacterData(text)) __builtin_trap();
  }
  ParseBoolean(text);
  constexpr std::array<std::string_view, 3> kChoices{"PEAK", "QPEak", "TRACE1"};
  if (const auto choice = ParseChoice(text, kChoices); choice && (*choice < 0 || *choice > 2)) {
    __builtin_trap();
  }
  return 0;
}
