// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/latin1.h"

#include <cstddef>
#include <optional>

namespace ui {
namespace {

// Converts text between UTF-8 and single-byte Latin-1, in one pass each way. Both public functions
// take ASCII bytes directly and hand any other byte to decodeMultiByte, which returns the
// character and the number of bytes to skip, or nothing. On nothing they handle one byte and go
// on, so bad input never stops a conversion.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
};

// The multi-byte UTF-8 sequence starting at `pos`, if it is a well-formed
// one (no overlong forms, no surrogates, nothing beyond U+10FFFF).
std::optional<Decoded> decodeMultiByte(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t minimum = 0;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms; 0x80 to 0xBF are
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // Must come before the loop, which reads up to s[pos + length - 1].
  if (pos + length > s.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
  if (codePoint < minimum || codePoint > 0x10FFFF) return std::nullopt;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return std::nullopt;
  return Decoded{codePoint, length};
}

void appendUtf8(std::string& out, unsigned char latin1) {
  if (latin1 < 0x80) {
    out += static_cast<char>(latin1);
  } else {
    // 0xB5 becomes 0xC2 0xB5.
    out += static_cast<char>(0xC0 | (latin1 >> 6));
    out += static_cast<char>(0x80 | (latin1 & 0x3F));
  }
}

}  // namespace

std::string latin1FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++pos;
    } else if (const auto decoded = decodeMultiByte(utf8, pos)) {
      out += decoded->codePoint <= 0xFF ? static_cast<char>(decoded->codePoint) : '?';
      pos += decoded->length;
    } else {
      out += '?';
      ++pos;
    }
  }
  return out;
}

std::string utf8FromFileText(std::string_view bytes) {
  std::string out;
  // The extra quarter is only a guess; more accented bytes just make the string grow.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    const auto decoded = byte < 0x80 ? std::nullopt : decodeMultiByte(bytes, pos);
    if (decoded) {
      out.append(bytes.substr(pos, decoded->length));
      pos += decoded->length;
    } else {
      appendUtf8(out, byte);
      ++pos;
    }
  }
  return out;
}

}  // namespace ui
