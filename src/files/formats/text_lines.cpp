// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/formats/text_lines.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace orv::files {
namespace {

// Cuts text into lines and reads or writes numbers without consulting the locale. The lines and
// the scanner are views into the caller's bytes, which must outlive them. The two number readers
// work on a copy of the remaining text and move the position only after every check has passed, so
// a caller can stop or retry after a failure.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Guards against half-read numbers: Int on "12.5" stops after 12, finds '.' and fails instead of
// returning 12.
bool EndsNumber(std::string_view rest) {
  if (rest.empty()) return true;
  const char c = rest.front();
  return IsBlank(c) || c == ',' || c == ';' || c == '\n';
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a '\n', end is npos and substr takes all that remains.
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    // A final '\n' leaves nothing behind, so "a\n" gives one line, not a second empty one.
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

void NumberScanner::SkipBlanks() {
  while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
}

void NumberScanner::SkipSeparator() {
  SkipBlanks();
  if (!rest_.empty() && (rest_.front() == ',' || rest_.front() == ';')) rest_.remove_prefix(1);
  SkipBlanks();
}

bool NumberScanner::AtEnd() const {
  for (char c : rest_) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

bool NumberScanner::Int(int& out) {
  SkipBlanks();
  std::string_view text = rest_;
  // from_chars takes no leading '+'; a scan does.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int also sets error, so it is refused, not wrapped.
  if (error != std::errc() || !EndsNumber(text.substr(static_cast<std::size_t>(end - text.data()))))
    return false;
  out = value;
  rest_ = text.substr(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool NumberScanner::Real(double& out) {
  SkipBlanks();
  std::string_view text = rest_;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "nan" and "inf" without an error, hence the separate test.
  if (error != std::errc() || !std::isfinite(value) ||
      !EndsNumber(text.substr(static_cast<std::size_t>(end - text.data()))))
    return false;
  out = value;
  rest_ = text.substr(static_cast<std::size_t>(end - text.data()));
  return true;
}

std::string FixedText(double value, int decimals) {
  return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace orv::files
