// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying channel descriptions into the caller's fixed-size buffers, shared
// by every backend so the bounds are kept in one place.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bridge {

// Fills buffers[i] with descriptions[i] for the first min(10, buffers,
// descriptions) entries: at most 63 characters, then zeros to the end of the
// 64-byte buffer. Returns the number filled.
std::uint32_t fillDescriptions(std::span<char* const> buffers,
                               const std::vector<std::string>& descriptions);

// The text in a description buffer, never read past its 64 bytes.
std::string descriptionText(const char* buffer);

}  // namespace bridge
