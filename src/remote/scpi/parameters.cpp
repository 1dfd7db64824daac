// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/parameters.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "remote/scpi/program_message.h"

namespace orv::scpi {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

struct Suffix {
  std::string_view text;
  double scale;
};

// SCPI suffixes are case-blind, so "M" on its own is milli and mega is
// spelled MA, except in MHZ where mega is meant.
constexpr Suffix kHertz[] = {{"HZ", 1.0}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"MAHZ", 1e6}, {"GHZ", 1e9}};
constexpr Suffix kSecond[] = {{"S", 1.0}, {"MS", 1e-3}, {"US", 1e-6}, {"NS", 1e-9}};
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

}  // namespace

std::optional<double> ParseNumber(std::string_view text, Unit unit) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  if (rest.empty()) return value;
  const std::string suffix = Upper(rest);
  for (const Suffix& s : SuffixesOf(unit)) {
    if (suffix == s.text) return value * s.scale;
  }
  return std::nullopt;
}

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string t = Upper(text);
  if (t == "ON" || t == "1") return true;
  if (t == "OFF" || t == "0") return false;
  return std::nullopt;
}

std::optional<int> ParseChoice(std::string_view text, std::span<const std::string_view> choices) {
  const std::vector<std::string> node{Upper(text)};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (MatchesPattern(choices[i], node)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace orv::scpi
