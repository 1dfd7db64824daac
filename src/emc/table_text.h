// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row format that correction tables and limit files share: one row per
// line, fields separated by ',' ';' or a tab, '#' starting a comment, a
// decimal point or a decimal comma (the comma only where it is not the
// separator). Numbers are read without the locale.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orv::emc {

struct TextRow {
  int line = 0;                     // 1-based line number in the file
  std::vector<std::string> fields;  // trimmed, at least one, none empty
};

struct ReadError {
  int line = 0;  // 0: the file as a whole
  std::string message;
};

// Splits `text` into its rows; a row with an empty field is an error.
std::variant<std::vector<TextRow>, ReadError> SplitRows(std::string_view text);

// A finite number in either decimal form, or nothing.
std::optional<double> ParseNumber(std::string_view field);

// "FILE:LINE: message", or "FILE: message" for line 0.
std::string Describe(std::string_view file, const ReadError& error);

// Reads a file the user picked into memory; nothing when it cannot be read,
// `error` then saying why. Files beyond `maxBytes` are refused.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error,
                                         std::size_t maxBytes = 4u << 20);

}  // namespace orv::emc
