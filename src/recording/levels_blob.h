// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levels of a sweep as stored: `points` little-endian IEEE float32.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv::recording {

std::string EncodeLevels(std::span<const float> levels);
// Nothing unless the blob holds exactly `points` values.
std::optional<std::vector<float>> DecodeLevels(std::span<const std::byte> blob, int points);

}  // namespace orv::recording
