// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/server_options.h"

#include <arpa/inet.h>

#include <charconv>

namespace orv::remote {

// Splits at the last colon; without one the text is all port and the address stays the default,
// while ":5025" fails because an empty address does not parse.
std::optional<ServerOptions> ParseListenAddress(std::string_view text) {
  ServerOptions options;
  std::string_view port = text;
  if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    options.address = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
    in_addr parsed{};
    if (::inet_pton(AF_INET, options.address.c_str(), &parsed) != 1) return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first non-digit, so "5025x" fails the end check; the range check keeps
  // 65536 from becoming port 0.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value > 65535) {
    return std::nullopt;
  }
  options.port = static_cast<std::uint16_t>(value);
  return options;
}

}  // namespace orv::remote
