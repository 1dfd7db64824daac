// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parameter values: decimal numbers with an optional unit suffix in the
// unit's own scale (433.92MHZ, 10 MHZ, 1e6, 30 MS), booleans and the
// character choices of a command (PEAK|QPEak).

#include <optional>
#include <span>
#include <string_view>

namespace orv::scpi {

enum class Unit { Hertz, Second, Decibel, None };

// The value in the base unit (Hz, s, dB); nothing when the text is not a
// number or its suffix does not belong to `unit`.
std::optional<double> ParseNumber(std::string_view text, Unit unit);

// ON|OFF|1|0.
std::optional<bool> ParseBoolean(std::string_view text);

// Index of the first choice the text names (short or long form in the
// standard notation, "QPEak"); nothing when none.
std::optional<int> ParseChoice(std::string_view text, std::span<const std::string_view> choices);

}  // namespace orv::scpi
