// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/format.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace uir {
namespace {

// Builds text from a printf-like format and typed arguments. FormatArgs copies plain characters;
// after a % and its letter, ReadModifiers takes an optional bracket and Take hands over the next
// argument. The bracket follows the letter: %f[w7p2] of 3.14159 gives 3.14 right-aligned in seven
// columns. Malformed formats, wrong kinds and missing or left-over arguments throw
// std::invalid_argument.
struct Modifiers {
  std::optional<int> width;      // w: minimum field width, right-aligned
  std::optional<int> precision;  // p: decimals (%f), zero padding (%i)
};

// Reads "[w7p2]" at format[pos] when present; pos moves past it.
Modifiers ReadModifiers(std::string_view format, std::size_t& pos) {
  Modifiers m;
  // Without a bracket pos stays put, so the next character is read as ordinary text.
  if (pos >= format.size() || format[pos] != '[') return m;
  const auto end = format.find(']', pos);
  if (end == std::string_view::npos) throw std::invalid_argument("unclosed [ in format");
  std::size_t i = pos + 1;
  // Each round reads one key and its digits: "w7p2" sets width 7, then precision 2. A repeated key
  // overwrites the earlier number.
  while (i < end) {
    const char key = format[i++];
    int number = 0;
    bool digits = false;
    while (i < end && format[i] >= '0' && format[i] <= '9') {
      number = number * 10 + (format[i++] - '0');
      digits = true;
    }
    if (!digits) throw std::invalid_argument("format modifier without a number");
    if (key == 'w') {
      m.width = number;
    } else if (key == 'p') {
      m.precision = number;
    } else {
      throw std::invalid_argument(std::string("unknown format modifier ") + key);
    }
  }
  pos = end + 1;
  return m;
}

template <class T>
const T& Take(std::span<const FmtArg> args, std::size_t& next) {
  if (next >= args.size()) throw std::invalid_argument("format needs more arguments");
  // No conversion takes place: a long long given for %f is refused, not widened to double.
  const T* v = std::get_if<T>(&args[next]);
  if (!v) throw std::invalid_argument("format argument of the wrong kind");
  ++next;
  return *v;
}

// For integers "p0" asks for zero padding up to the width: %i[w3p0] of 7
// reads 007.
std::string FormatInteger(long long v, const Modifiers& m) {
  // Zero padding needs a width, so %i[p0] of 7 reads just 7.
  if (!m.width) return fmt::format("{}", v);
  // Only the presence of p counts; its number is not used.
  if (m.precision) return fmt::format("{:0{}}", v, *m.width);
  return fmt::format("{:>{}}", v, *m.width);
}

std::string FormatDouble(double v, const Modifiers& m) {
  const std::string s = fmt::format("{:.{}f}", v, m.precision.value_or(6));
  return m.width ? fmt::format("{:>{}}", s, *m.width) : s;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FmtArg> args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < format.size();) {
    const char c = format[pos++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (pos >= format.size()) throw std::invalid_argument("format ends with %");
    const char conv = format[pos++];
    // Handled before the modifiers, so a bracket after %% stays literal text and no argument is
    // used.
    if (conv == '%') {
      out += '%';
      continue;
    }
    const Modifiers m = ReadModifiers(format, pos);
    switch (conv) {
      case 'i':
      case 'd':
        out += FormatInteger(Take<long long>(args, next), m);
        break;
      case 'f':
        out += FormatDouble(Take<double>(args, next), m);
        break;
      case 's': {
        const auto& s = Take<std::string_view>(args, next);
        // Strings heed only the width; a p is accepted but has no effect, and text longer than the
        // width is kept whole.
        out += m.width ? fmt::format("{:>{}}", s, *m.width) : std::string(s);
        break;
      }
      default:
        throw std::invalid_argument(std::string("unknown format conversion %") + conv);
    }
  }
  // Checked after the whole format is read, as only then is it known how many arguments it used.
  if (next != args.size()) throw std::invalid_argument("format has unused arguments");
  return out;
}

}  // namespace uir
