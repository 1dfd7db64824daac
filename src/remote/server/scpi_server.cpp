// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/scpi_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "remote/scpi/line_reader.h"

namespace orv::remote {
namespace {

using Clock = std::chrono::steady_clock;

// A client that does not read its answers stops being read from once this
// much waits to be sent.
constexpr std::size_t kOutputHighWater = 1 << 20;
// One turn takes at most this much from a client, so a busy sender cannot hold up the others.
constexpr std::size_t kReceiveChunk = 16 * 1024;

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

struct ScpiServer::Client {
  Client(int id, int fd, const ServerOptions& o) : id(id), fd(fd), reader(o.maxLine, o.maxBlock) {}
  ~Client() { ::close(fd); }
  int id;
  int fd;
  scpi::LineReader reader;
  std::deque<std::string> lines;
  std::string output;
  bool busy = false;          // a line is with the protocol
  bool inputEnded = false;    // the client has sent all it will: its lines are still served
  bool outputBroken = false;  // answers cannot reach the client any more and are dropped
  bool closeAfterSend = false;
  Clock::time_point lastActivity = Clock::now();
  Clock::time_point lastRead = Clock::now();  // the client last took some of its answers
};

ScpiServer::ScpiServer(ServerOptions options, Protocol& protocol)
    : options_(std::move(options)), protocol_(protocol) {}

ScpiServer::~ScpiServer() {
  Stop();
}

std::optional<std::string> ScpiServer::Start() {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(options_.port);
  if (::inet_pton(AF_INET, options_.address.c_str(), &addr.sin_addr) != 1) {
    return "not an IPv4 address: " + options_.address;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return SystemError("socket");
  // Lets a restarted server bind while old connections linger in TIME_WAIT; a port that still has
  // a listener is refused all the same.
  const int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 8) != 0) {
    // Built before close, which may overwrite errno.
    const std::string why = SystemError(("port " + std::to_string(options_.port)).c_str());
    ::close(listenFd_);
    listenFd_ = -1;
    return why;
  }
  // With port 0 the system chooses at bind, so the real number is read back from the socket.
  socklen_t length = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
  // A pending connection may vanish between poll and accept4, which would then block the whole
  // loop.
  SetNonBlocking(listenFd_);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  {
    // Cleared before the thread exists: after an earlier Stop the loop would otherwise leave at
    // once.
    std::lock_guard lock(postedMutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this] { Loop(); });
  return std::nullopt;
}

// The flag is set before the wake so that the woken loop sees it, and the descriptors are closed
// after the join, when the loop no longer polls them. Without a running thread this does nothing.
// It must not be called on the server thread, which cannot join itself.
void ScpiServer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(postedMutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
  listenFd_ = wakeFd_ = -1;
}

// An eventfd adds up what is written to it, so several wakes before the next read merge into one.
void ScpiServer::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void ScpiServer::Post(std::function<void()> task) {
  {
    std::lock_guard lock(postedMutex_);
    if (stopping_) return;
    posted_.push_back(std::move(task));
  }
  Wake();
}

void ScpiServer::Finish(int client, std::string reply) {
  Post([this, client, reply = std::move(reply)]() mutable {
    const auto it = clients_.find(client);
    if (it == clients_.end()) return;  // gone meanwhile: the answer has nobody to go to
    Client& c = *it->second;
    if (c.output.empty()) c.lastRead = Clock::now();
    if (!c.outputBroken) {
      if (c.output.empty()) {
        c.output = std::move(reply);  // no second copy of a large answer
      } else {
        c.output += reply;
      }
    }
    c.busy = false;
    c.lastActivity = Clock::now();
    DeliverLine(c);
  });
}

void ScpiServer::RunPosted() {
  std::uint64_t count = 0;
  // The counter is reset before the queue is taken. In the other order, a task posted in between
  // would lose its wake-up and wait for the poll to time out.
  [[maybe_unused]] const auto got = ::read(wakeFd_, &count, sizeof count);
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(postedMutex_);
    // Swapped out so that tasks run without the lock: a task may lead to Finish or Post, which
    // take the same mutex. What they add runs in a later turn.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();
}

void ScpiServer::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  if (static_cast<int>(clients_.size()) >= options_.maxClients) {
    ::close(fd);  // full: the newcomer is turned away, the others go on
    return;
  }
  // Nagle's algorithm could hold a short reply back until earlier data is acknowledged.
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const int id = nextClient_++;
  clients_.emplace(id, std::make_unique<Client>(id, fd, options_));
  protocol_.Opened(id);
}

void ScpiServer::DeliverLine(Client& c) {
  // A client that leaves its answers unread gets no new ones meanwhile.
  if (c.busy || c.lines.empty() || c.output.size() >= kOutputHighWater) return;
  c.busy = true;
  std::string line = std::move(c.lines.front());
  c.lines.pop_front();
  protocol_.Line(c.id, std::move(line));
}

void ScpiServer::Receive(Client& c) {
  char buffer[kReceiveChunk];
  const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
  // The client has closed its sending side but may still be reading, so queued lines and output
  // are kept.
  if (n == 0) {
    c.inputEnded = true;
    return;
  }
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    c.inputEnded = true;
    c.outputBroken = true;
    c.output.clear();
    return;
  }
  if (n < 0) return;
  c.lastActivity = Clock::now();
  std::vector<std::string> lines;
  const auto status = c.reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), lines);
  for (auto& line : lines) c.lines.push_back(std::move(line));
  if (status != scpi::LineReader::Status::Ok) {
    // Oversized input: the connection goes, the instrument carries on.
    c.lines.clear();
    c.output.clear();
    // With the output empty, the next turn drops the client, even if one of its lines is still
    // with the protocol.
    c.closeAfterSend = true;
    return;
  }
  DeliverLine(c);
}

void ScpiServer::Send(Client& c) {
  while (!c.output.empty()) {
    const ssize_t n = ::send(c.fd, c.output.data(), c.output.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      c.output.clear();
      c.outputBroken = true;
      return;
    }
    c.output.erase(0, static_cast<std::size_t>(n));
    c.lastActivity = c.lastRead = Clock::now();
  }
}

void ScpiServer::Drop(int id) {
  clients_.erase(id);
  protocol_.Closed(id);
}

void ScpiServer::Loop() {
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (;;) {
    {
      std::lock_guard lock(postedMutex_);
      if (stopping_) break;
    }
    const auto now = Clock::now();
    // Idle clients and finished ones go; a client waiting for an answer is
    // not idle.
    std::vector<int> gone;
    for (auto& [id, c] : clients_) {
      const bool idle = !c->busy && c->lines.empty() && c->output.empty() &&
                        now - c->lastActivity > options_.idleTimeout;
      // A client that went away is dropped even while its line is being
      // served: the protocol hears of it and abandons the answer.
      // A client that has gone still has the lines it sent served.
      const bool served = c->inputEnded && !c->busy && c->lines.empty() && c->output.empty();
      // Answers left unread hold a place and memory: past the bound the
      // client goes.
      const bool unread = !c->output.empty() && now - c->lastRead > options_.unreadTimeout;
      if (idle || served || unread || (c->closeAfterSend && c->output.empty())) {
        gone.push_back(id);
      }
    }
    for (int id : gone) Drop(id);

    fds.clear();
    ids.clear();
    fds.push_back({wakeFd_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    auto timeout = std::chrono::milliseconds(options_.idleTimeout);
    for (auto& [id, c] : clients_) {
      short events = 0;
      if (!c->closeAfterSend && !c->inputEnded && c->lines.empty() &&
          c->output.size() < kOutputHighWater) {
        events |= POLLIN;
      }
      if (!c->output.empty()) events |= POLLOUT;
      // Gone both ways: nothing to wait for on its socket (a hung-up
      // socket would wake the poll at once, again and again).
      fds.push_back({c->inputEnded && c->outputBroken ? -1 : c->fd, events, 0});
      ids.push_back(id);
      if (!c->output.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            c->lastRead + options_.unreadTimeout - now);
        timeout = std::min(timeout, std::max(left, std::chrono::milliseconds(1)));
      }
      if (!c->busy) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            c->lastActivity + options_.idleTimeout - now);
        timeout = std::min(timeout, std::max(left, std::chrono::milliseconds(1)));
      }
    }
    if (const auto tick = protocol_.Tick()) timeout = std::min(timeout, *tick);
    ::poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));

    if (fds[0].revents & POLLIN) RunPosted();
    if (fds[1].revents & POLLIN) Accept();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const auto it = clients_.find(ids[i]);
      if (it == clients_.end()) continue;
      Client& c = *it->second;
      const short revents = fds[i + 2].revents;
      if (revents & (POLLERR | POLLHUP | POLLNVAL)) {
        c.output.clear();
        c.outputBroken = true;
        c.inputEnded = true;
      }
      if (revents & POLLIN) Receive(c);
      if (revents & POLLOUT) {
        Send(c);
        DeliverLine(c);
      }
    }
  }
  while (!clients_.empty()) Drop(clients_.begin()->first);
}

}  // namespace orv::remote
