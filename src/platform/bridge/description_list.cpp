// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/description_list.h"

#include <algorithm>
#include <cstring>

#include "platform/bridge/driver.h"

namespace bridge {

// Moves channel names in and out of fixed 64-byte buffers, one function writing them and the other
// reading them back. A 70-character name is cut to 63.
std::uint32_t fillDescriptions(std::span<char* const> buffers,
                               const std::vector<std::string>& descriptions) {
  const std::size_t n = std::min({buffers.size(), descriptions.size(), kMaxListedChannels});
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& text = descriptions[i];
    const std::size_t length = std::min(text.size(), kDescriptionBytes - 1);
    std::memcpy(buffers[i], text.data(), length);
    // Writes at least one zero, since length is at most 63.
    std::memset(buffers[i] + length, 0, kDescriptionBytes - length);
  }
  return static_cast<std::uint32_t>(n);
}

std::string descriptionText(const char* buffer) {
  const void* end = std::memchr(buffer, 0, kDescriptionBytes);
  // A buffer without a zero gives all 64 bytes as text.
  const std::size_t length =
      end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : kDescriptionBytes;
  return std::string(buffer, length);
}

}  // namespace bridge
