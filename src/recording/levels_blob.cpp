// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/levels_blob.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orv::recording {

// Converts levels to bytes and back by shifting their bit patterns, so the result does not depend
// on the host's byte order. For example, 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
std::string EncodeLevels(std::span<const float> levels) {
  std::string out(levels.size() * 4, '\0');
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(levels[i]);
    for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return out;
}

std::optional<std::vector<float>> DecodeLevels(std::span<const std::byte> blob, int points) {
  // The negative test comes before the cast, which would turn it into a huge size; the exact size
  // match keeps the reads below inside the blob.
  if (points < 0 || blob.size() != static_cast<std::size_t>(points) * 4) return std::nullopt;
  std::vector<float> levels(static_cast<std::size_t>(points));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= std::to_integer<std::uint32_t>(blob[i * 4 + b]) << (8 * b);
    levels[i] = std::bit_cast<float>(bits);
  }
  return levels;
}

}  // namespace orv::recording
