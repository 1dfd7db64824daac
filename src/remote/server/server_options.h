// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the remote-control server listens and the limits that protect the
// instrument from a misbehaving client.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::remote {

inline constexpr std::uint16_t kDefaultScpiPort = 5025;

struct ServerOptions {
  std::string address = "127.0.0.1";      // only this machine unless told otherwise
  std::uint16_t port = kDefaultScpiPort;  // 0: a free port of the system's choice
  std::size_t maxLine = 64 * 1024;        // bytes of one program message
  std::size_t maxBlock = 64 * 1024;       // bytes a binary block may announce
  std::chrono::milliseconds idleTimeout = std::chrono::minutes(5);
  // A client whose answers have waited unread this long is disconnected.
  std::chrono::milliseconds unreadTimeout = std::chrono::seconds(30);
  int maxClients = 4;
};

// "[ADDR:]PORT" as --scpi takes it: "5025", "0.0.0.0:5025",
// "127.0.0.1:0". Nothing when malformed.
std::optional<ServerOptions> ParseListenAddress(std::string_view text);

}  // namespace orv::remote
