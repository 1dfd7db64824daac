// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/parameters.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "remote/scpi/error_queue.h"
#include "remote/scpi/program_message.h"

namespace orv::scpi {
namespace {

// Turns the text of a parameter into a number, a boolean or the index of a choice. ReadNumber
// hands the # forms to ReadNonDecimal; for decimals it rebuilds the number without blanks,
// converts it and applies the suffix. ParseBoolean falls back on ReadNumber, and RangeValue on
// ParseChoice, which shares its matching with command headers. Failures come back as an error
// number or an empty optional; nothing is queued here.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The text must be in capitals, as it is compared with the upper-cased suffix; scale multiplies
// the number into the base unit.
struct Suffix {
  std::string_view text;
  double scale;
};

// SCPI suffixes are case-blind, so "M" on its own is milli and mega is
// spelled MA, except in MHZ where mega is meant.
constexpr Suffix kHertz[] = {{"HZ", 1.0}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"MAHZ", 1e6}, {"GHZ", 1e9}};
constexpr Suffix kSecond[] = {{"S", 1.0}, {"MS", 1e-3}, {"US", 1e-6}, {"NS", 1e-9}};
// Both spellings leave the number unchanged, so DB and DBM can't be told apart afterwards.
constexpr Suffix kDecibel[] = {{"DB", 1.0}, {"DBM", 1.0}};

std::span<const Suffix> SuffixesOf(Unit unit) {
  switch (unit) {
    case Unit::Hertz:
      return kHertz;
    case Unit::Second:
      return kSecond;
    case Unit::Decibel:
      return kDecibel;
    case Unit::None:
      break;
  }
  return {};
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// #H, #Q, #B and their digits: a whole number, no suffix.
NumberReading ReadNonDecimal(std::string_view text) {
  // The caller has made sure that text[1] exists and is one of H, Q or B in either case.
  const char base = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  const unsigned radix = base == 'H' ? 16 : base == 'Q' ? 8 : 2;
  std::string_view digits = text.substr(2);
  if (digits.empty()) return {std::nullopt, kInvalidCharacterInNumber};
  std::uint64_t value = 0;
  const auto [end, ec] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, static_cast<int>(radix));
  // Leftover characters are tested first: "#B102" stops at the 2 and gives -121. A value beyond 64
  // bits still has all its digits consumed, so it gets past this test and gives -222.
  if (end != digits.data() + digits.size() ||
      (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    return {std::nullopt, kInvalidCharacterInNumber};
  }
  if (ec == std::errc::result_out_of_range) return {std::nullopt, kDataOutOfRange};
  // A double holds whole numbers exactly up to 2^53; larger ones are rounded.
  return {static_cast<double>(value), 0};
}

}  // namespace

NumberReading ReadNumber(std::string_view text, Unit unit) {
  if (text.size() >= 2 && text[0] == '#' &&
      std::string_view("HhQqBb").find(text[1]) != std::string_view::npos) {
    return ReadNonDecimal(text);
  }
  // The mantissa: [sign] digits [. digits], at least one digit.
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is dropped because std::from_chars doesn't accept one in front of the mantissa.
    if (text[i] == '-') number += '-';
    ++i;
  }
  // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "-" give
  // -104.
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  }
  if (digits == 0) return {std::nullopt, kDataTypeError};
  // The exponent, with blanks allowed before and after the E.
  std::size_t j = SkipBlanks(text, i);
  if (j < text.size() && (text[j] == 'E' || text[j] == 'e')) {
    std::size_t k = SkipBlanks(text, j + 1);
    std::string exponent = "e";
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
    // In "4 E 8 HZ" the mantissa ends at i = 1, the E is at j = 2 and the digit at k = 4. The
    // number becomes "4e8", and i moves to 5, leaving HZ as the suffix.
    if (k < text.size() && IsDigit(text[k])) {
      for (; k < text.size() && IsDigit(text[k]); ++k) exponent += text[k];
      number += exponent;
      i = k;
    } else if (k != j + 1 || exponent.size() > 1) {
      return {std::nullopt, kInvalidCharacterInNumber};  // "4 E", "4E+"
    }
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A number too large for a double, such as 1E400, ends here.
  if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
    return {std::nullopt, kDataOutOfRange};
  }
  if (ec != std::errc() || end != number.data() + number.size()) {
    return {std::nullopt, kDataTypeError};
  }
  // The suffix, after optional blanks: letters (and '/' as in "DBUV/M").
  const std::string_view rest = text.substr(SkipBlanks(text, i));
  if (rest.empty()) return {value, 0};
  if (!IsAlpha(rest.front())) return {std::nullopt, kInvalidCharacterInNumber};
  for (const char c : rest) {
    if (!IsAlpha(c) && c != '/' && !IsDigit(c)) return {std::nullopt, kInvalidSuffix};
  }
  // Tested after the suffix's form, so a malformed suffix gives -131 even on a plain count, and a
  // well-formed one -138.
  if (unit == Unit::None) return {std::nullopt, kSuffixNotAllowed};
  const std::string suffix = Upper(rest);
  for (const Suffix& s : SuffixesOf(unit)) {
    if (suffix == s.text) return {value * s.scale, 0};
  }
  return {std::nullopt, kInvalidSuffix};
}

std::optional<double> RangeValue(std::string_view text, const NumericRange& range) {
  // The order of the words is tied to the case numbers below.
  static constexpr std::string_view kWords[] = {"MINimum", "MAXimum", "DEFault"};
  switch (ParseChoice(text, kWords).value_or(-1)) {
    case 0:
      return range.minimum;
    case 1:
      return range.maximum;
    case 2:
      return range.byDefault;
    default:
      return std::nullopt;
  }
}

bool IsCharacterData(std::string_view text) {
  if (text.empty() || !IsAlpha(text.front())) return false;
  for (const char c : text) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string t = Upper(text);
  if (t == "ON") return true;
  if (t == "OFF") return false;
  // Unit::None makes "1 HZ" fail, while "#H1" is read as ON.
  const NumberReading n = ReadNumber(text, Unit::None);
  if (!n.value) return std::nullopt;
  // In the default rounding mode a half goes to the even number: 0.5 is OFF, 0.6 is ON, and -1 is
  // ON.
  return std::nearbyint(*n.value) != 0.0;
}

std::optional<int> ParseChoice(std::string_view text, std::span<const std::string_view> choices) {
  // The matcher compares against capitals, so the text is upper-cased and passed as a header of a
  // single node.
  const std::vector<std::string> node{Upper(text)};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (MatchesPattern(choices[i], node)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace orv::scpi
