// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian integers in byte buffers: every number in a workbook file and
// in its compound-file container is stored this way.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace orv::xls {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

inline void putDouble(Bytes& out, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  put32(out, static_cast<std::uint32_t>(bits));
  put32(out, static_cast<std::uint32_t>(bits >> 32));
}

inline void putText(Bytes& out, std::string_view bytes) {
  const std::size_t at = out.size();
  out.resize(at + bytes.size());
  if (!bytes.empty()) std::memcpy(out.data() + at, bytes.data(), bytes.size());
}

inline void set16(Bytes& out, std::size_t at, unsigned v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void set32(Bytes& out, std::size_t at, std::uint32_t v) {
  set16(out, at, v & 0xFFFFu);
  set16(out, at + 2, v >> 16);
}

// Readers: the caller has checked that the bytes are there.
inline unsigned get16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<unsigned>(in[at]) | static_cast<unsigned>(in[at + 1]) << 8;
}

inline std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at) {
  return get16(in, at) | static_cast<std::uint32_t>(get16(in, at + 2)) << 16;
}

}  // namespace orv::xls
