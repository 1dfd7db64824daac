// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/responses.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace orv::scpi {
namespace {

// Turns lists of doubles into response text or binary blocks. DataList picks the form: AsciiList
// joins shortest round-trip numbers with commas, while BinaryBlock writes a length header and has
// AppendValues add each value's raw bytes. No state is kept between calls, and an empty list gives
// an empty string or the block "#10".
template <class Float, class Bits>
void AppendValues(std::string& out, std::span<const double> values, ByteOrder order) {
  // True when the host's byte order differs from the one asked for: Normal on a little-endian host
  // reverses each value, Swapped there copies it as it is.
  const bool reverse = (order == ByteOrder::Normal) == (std::endian::native == std::endian::little);
  char bytes[sizeof(Float)];
  for (const double v : values) {
    const Bits bits = std::bit_cast<Bits>(static_cast<Float>(v));
    std::memcpy(bytes, &bits, sizeof bits);
    if (reverse) {
      for (std::size_t i = 0; i < sizeof bytes / 2; ++i)
        std::swap(bytes[i], bytes[sizeof bytes - 1 - i]);
    }
    out.append(bytes, sizeof bytes);
  }
}

}  // namespace

std::string NumberText(double value) {
  return fmt::format("{}", value);
}

std::string AsciiList(std::span<const double> values) {
  fmt::memory_buffer out;
  bool first = true;
  for (const double v : values) {
    if (!first) out.push_back(',');
    first = false;
    fmt::format_to(std::back_inserter(out), "{}", v);
  }
  return fmt::to_string(out);
}

std::string BinaryBlock(std::span<const double> values, DataFormat format, ByteOrder order) {
  const std::size_t width = format == DataFormat::Real64 ? 8 : 4;
  const std::string length = fmt::format("{}", values.size() * width);
  // Three Real32 values take 12 bytes; "12" has two digits, so the block opens with "#212".
  std::string out = fmt::format("#{}{}", length.size(), length);
  out.reserve(out.size() + values.size() * width);
  if (width == 8) {
    AppendValues<double, std::uint64_t>(out, values, order);
  } else {
    AppendValues<float, std::uint32_t>(out, values, order);
  }
  return out;
}

std::string DataList(std::span<const double> values, DataFormat format, ByteOrder order) {
  if (format == DataFormat::Ascii) return AsciiList(values);
  return BinaryBlock(values, format, order);
}

}  // namespace orv::scpi
