// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/testing/socket_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace orv::remote::testing {
namespace {

using Clock = std::chrono::steady_clock;
// A blocking TCP client whose reads are cut into short polls, so that the caller's pump runs
// between them. Fill appends what arrives to buffer_, and ReadAnswer cuts one whole answer off its
// front, leaving later bytes for the next call. closed_ is set when recv gives nothing or fails,
// and stays set. ClosedByServer throws buffered bytes away, so answers still wanted must be read
// before it.
constexpr auto kSlice = std::chrono::milliseconds(2);

// Bytes of a whole answer at the front of `b` (newline included), 0 when
// incomplete.
std::size_t AnswerLength(const std::string& b) {
  std::size_t i = 0;
  while (i < b.size()) {
    if (b[i] == '\n') return i + 1;
    // A '#' without a digit from 1 to 9 after it is ordinary text. One cut off at the end of the
    // buffer is judged again later, as each call scans from the front.
    if (b[i] == '#' && i + 1 < b.size() && b[i + 1] >= '1' && b[i + 1] <= '9') {
      const std::size_t digits = static_cast<std::size_t>(b[i + 1] - '0');
      if (i + 2 + digits > b.size()) return 0;
      const std::size_t length = std::stoul(b.substr(i + 2, digits));
      // Jumps over the block, so newlines inside it do not end the answer. For "#15hello" and a
      // newline, i goes from 0 to 2 + 1 + 5 = 8, where the newline makes the length 9. If the
      // block is not all there, i passes the end and the result is 0.
      i += 2 + digits + length;
      continue;
    }
    ++i;
  }
  return 0;
}

}  // namespace

SocketClient::SocketClient(std::uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // Without this, a short line could be held back until earlier data is acknowledged.
  const int yes = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

SocketClient::~SocketClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool SocketClient::SendRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that would
    // end the process. send may take only part of the bytes, hence the loop.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SocketClient::Fill(std::chrono::milliseconds wait) {
  pollfd p{fd_, POLLIN, 0};
  // Nothing arriving in time is no end of the connection, so the caller goes on until its own
  // deadline.
  if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
  char chunk[65536];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<std::string> SocketClient::ReadAnswer(std::chrono::milliseconds timeout,
                                                    const std::function<void()>& pump) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Looked at before closed_, so answers that arrived ahead of the close are still handed out.
    if (const std::size_t n = AnswerLength(buffer_); n > 0) {
      std::string answer = buffer_.substr(0, n - 1);
      buffer_.erase(0, n);
      return answer;
    }
    if (closed_ || Clock::now() > deadline) return std::nullopt;
    if (pump) pump();
    if (!Fill(kSlice)) return std::nullopt;
  }
}

std::optional<std::string> SocketClient::Query(std::string_view line,
                                               std::chrono::milliseconds timeout,
                                               const std::function<void()>& pump) {
  if (!Send(line)) return std::nullopt;
  return ReadAnswer(timeout, pump);
}

bool SocketClient::ClosedByServer(std::chrono::milliseconds timeout,
                                  const std::function<void()>& pump) {
  const auto deadline = Clock::now() + timeout;
  while (!closed_ && Clock::now() < deadline) {
    if (pump) pump();
    // The end of the stream shows only after the data ahead of it has been read, so that data is
    // read and dropped.
    buffer_.clear();
    Fill(kSlice);
  }
  return closed_;
}

}  // namespace orv::remote::testing
