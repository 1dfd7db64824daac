// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parameter values as IEEE 488.2 and SCPI write them: decimal numbers
// (blanks allowed around the exponent's E: "4 E 8") with an optional unit
// suffix in the unit's own scale (433.92MHZ, 10 MHZ, 30 MS), non-decimal
// numbers (#HFF, #Q17, #B101), MINimum|MAXimum|DEFault in place of a number,
// booleans (ON|OFF or a number, non-zero being ON) and the character choices
// of a command (PEAK|QPEak).

#include <optional>
#include <span>
#include <string_view>

namespace orv::scpi {

enum class Unit { Hertz, Second, Decibel, None };

// A number read from a parameter, or why it is none: kDataTypeError (not a
// number), kInvalidCharacterInNumber, kInvalidSuffix (a suffix of another
// unit), kSuffixNotAllowed (a suffix on a plain count), kDataOutOfRange
// (beyond a double or 64 bits).
struct NumberReading {
  std::optional<double> value;  // in the base unit (Hz, s, dB)
  int error = 0;
};

NumberReading ReadNumber(std::string_view text, Unit unit);

// What MIN, MAX and DEF stand for in one setting, in its base unit.
struct NumericRange {
  double minimum = 0.0;
  double maximum = 0.0;
  double byDefault = 0.0;
};

// The range's value when the text is MINimum, MAXimum or DEFault.
std::optional<double> RangeValue(std::string_view text, const NumericRange& range);

// A character data element: a letter, then letters, digits or underscores.
bool IsCharacterData(std::string_view text);

// ON|OFF, or a number rounded to a whole one, non-zero being ON; nothing
// when neither.
std::optional<bool> ParseBoolean(std::string_view text);

// Index of the first choice the text names (short or long form in the
// standard notation, "QPEak"); nothing when none.
std::optional<int> ParseChoice(std::string_view text, std::span<const std::string_view> choices);

}  // namespace orv::scpi
