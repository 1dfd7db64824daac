// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/table_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orv::emc {
namespace {

// Turns text into rows of trimmed fields, and fields into finite numbers. SplitRows goes line by
// line, choosing the separator afresh for each, and gives up at the first bad line with its
// number. ReadSmallFile loads a whole file up to a size bound, and Describe turns a ReadError into
// one printable line.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// ';' or a tab decides the separator for a line that has one; otherwise ','.
char SeparatorOf(std::string_view line) {
  if (line.find(';') != std::string_view::npos) return ';';
  if (line.find('\t') != std::string_view::npos) return '\t';
  return ',';
}

}  // namespace

std::variant<std::vector<TextRow>, ReadError> SplitRows(std::string_view text) {
  std::vector<TextRow> rows;
  int number = 0;
  std::size_t pos = 0;
  // With `<=`, text ending in a newline yields one last empty line, which is skipped; a last line
  // without a newline is still read.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // Tested before the comment is cut, so a NUL inside a comment is refused too.
    if (line.find('\0') != std::string_view::npos) return ReadError{number, "not a text line"};
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // Chosen only after the comment is gone, so a ';' in a comment cannot decide how the data is
    // split.
    const char sep = SeparatorOf(line);
    TextRow row{number, {}};
    std::size_t from = 0;
    while (true) {
      const std::size_t cut = line.find(sep, from);
      const std::string_view field =
          Trim(line.substr(from, cut == std::string_view::npos ? cut : cut - from));
      // A trailing separator also ends here: "100," leaves an empty second field.
      if (field.empty()) return ReadError{number, "empty field"};
      std::string f(field);
      if (sep != ',') {
        for (char& c : f) {
          if (c == ',') c = '.';
        }
      }
      row.fields.push_back(std::move(f));
      if (cut == std::string_view::npos) break;
      from = cut + 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<double> ParseNumber(std::string_view field) {
  std::string s(field);
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  const char* first = s.data();
  if (!s.empty() && s.front() == '+') ++first;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // The whole field must be consumed: "1e2.5" stops at ".5" and is refused. from_chars also reads
  // "nan" and "inf", hence the finite test.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Describe(std::string_view file, const ReadError& error) {
  std::ostringstream out;
  out << file;
  if (error.line > 0) out << ':' << error.line;
  out << ": " << error.message;
  return out.str();
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error,
                                         std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last, partly filled read sets the stream's fail state, so gcount() decides whether there
  // are bytes left to append.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = "file too large";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  return text;
}

}  // namespace orv::emc
