// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain TCP client for tests and benchmarks: sends lines and reads
// answers, a binary block as one answer, while the caller's `pump` keeps
// the UI thread going between reads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::remote::testing {

class SocketClient {
 public:
  // Connects to 127.0.0.1:port; Connected() tells whether it worked.
  explicit SocketClient(std::uint16_t port);
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // Sends the bytes as they are; false once the server has closed.
  bool SendRaw(std::string_view bytes);
  bool Send(std::string_view line) { return SendRaw(std::string(line) + "\n"); }
  // One answer up to its newline (a definite-length block is read whole),
  // without the newline; nothing on timeout or when the server closed.
  std::optional<std::string> ReadAnswer(std::chrono::milliseconds timeout,
                                        const std::function<void()>& pump = {});
  std::optional<std::string> Query(std::string_view line,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                   const std::function<void()>& pump = {});
  // True once the server has closed the connection (within `timeout`).
  bool ClosedByServer(std::chrono::milliseconds timeout, const std::function<void()>& pump = {});

 private:
  // Reads what is there within `wait`; false when the server closed.
  bool Fill(std::chrono::milliseconds wait);

  int fd_ = -1;
  std::string buffer_;
  bool closed_ = false;
};

}  // namespace orv::remote::testing
