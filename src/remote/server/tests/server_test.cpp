// SPDX-License-Identifier: GPL-3.0-or-later
// The socket server through real sockets: lines delivered one at a time
// per client, replies from another thread, and the limits that disconnect
// a misbehaving client while the others are served on.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "remote/server/scpi_server.h"
#include "remote/testing/socket_client.h"

namespace orv::remote {
namespace {

using namespace std::chrono_literals;
using testing::SocketClient;

// Answers each line with "echo:<line>" from a thread of its own.
class EchoProtocol : public Protocol {
 public:
  // The server needs the protocol at construction, so the protocol learns of the server
  // afterwards; this must happen before the first line arrives.
  void Attach(ScpiServer& server) { server_ = &server; }
  void Opened(int) override { ++opened; }
  void Closed(int) override { ++closed; }
  void Line(int client, std::string line) override {
    ++lines;
    // Counts lines of all clients together, so overlapped says something only in a test with a
    // single client.
    if (++active > 1) overlapped = true;
    ++outstanding;
    std::thread([this, client, line] {
      std::this_thread::sleep_for(5ms);
      // Lowered before Finish, because the server may deliver the next line as soon as the answer
      // is posted, and a late decrement would look like an overlap.
      --active;
      server_->Finish(client, "echo:" + line + "\n");
      --outstanding;
    }).detach();
  }
  std::optional<std::chrono::milliseconds> Tick() override { return std::nullopt; }

  std::atomic<int> opened{0};
  std::atomic<int> closed{0};
  std::atomic<int> lines{0};
  std::atomic<int> active{0};  // lines with the protocol now
  std::atomic<bool> overlapped{false};
  std::atomic<int> outstanding{0};  // echo threads not yet done with the server

 private:
  ScpiServer* server_ = nullptr;
};

class Server : public ::testing::Test {
 protected:
  void StartWith(ServerOptions o) {
    // The system picks a free port, so tests running side by side do not collide.
    o.port = 0;
    server = std::make_unique<ScpiServer>(o, protocol);
    protocol.Attach(*server);
    ASSERT_EQ(server->Start(), std::nullopt);
  }
  // The echo threads are detached and use the server, so they are waited for first. The server
  // then goes before the protocol, since closing its last clients still calls Closed.
  ~Server() override {
    while (protocol.outstanding.load() > 0) std::this_thread::sleep_for(1ms);
    server.reset();
  }

  EchoProtocol protocol;
  std::unique_ptr<ScpiServer> server;
};

TEST_F(Server, OneLineAtATimePerClientInOrder) {
  StartWith({});
  SocketClient client(server->Port());
  ASSERT_TRUE(client.Connected());
  // Sent in one piece, so the server has to queue lines; the carriage return after b must not show
  // up in its echo.
  ASSERT_TRUE(client.SendRaw("a\nb\r\nc\n"));
  EXPECT_EQ(client.ReadAnswer(2s), "echo:a");
  EXPECT_EQ(client.ReadAnswer(2s), "echo:b");
  EXPECT_EQ(client.ReadAnswer(2s), "echo:c");
  EXPECT_FALSE(protocol.overlapped.load());
}

TEST_F(Server, LinesSentBeforeTheClientClosedAreStillServed) {
  StartWith({});
  {
    SocketClient client(server->Port());
    // The socket closes right after this without reading an answer, so the end of input follows
    // close behind the lines.
    ASSERT_TRUE(client.SendRaw("a\nb\nSYST:EXIT\n"));
  }
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (protocol.lines.load() < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(protocol.lines.load(), 3);
  // Closed comes only after the third answer is finished, as a client whose input has ended is
  // kept while a line is queued or being served.
  while (protocol.closed.load() < 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(protocol.closed.load(), 1);
}

TEST_F(Server, OversizedInputDisconnectsOnlyThatClient) {
  ServerOptions o;
  o.maxLine = 1024;
  o.maxBlock = 512;
  StartWith(o);
  SocketClient good(server->Port());
  SocketClient longLine(server->Port());
  SocketClient bigBlock(server->Port());
  // Neither message is complete: 2000 bytes without a newline exceed the 1024 allowed, and the
  // block header announces 999999999 bytes against 512. The limits must act without waiting for
  // the rest.
  ASSERT_TRUE(longLine.SendRaw(std::string(2000, 'x')));
  ASSERT_TRUE(bigBlock.SendRaw("HCOP #9999999999"));
  EXPECT_TRUE(longLine.ClosedByServer(2s));
  EXPECT_TRUE(bigBlock.ClosedByServer(2s));
  EXPECT_EQ(good.Query("still there", 2s), "echo:still there");
}

TEST_F(Server, TurnsAwayClientsBeyondTheLimitAndDropsIdleOnes) {
  ServerOptions o;
  o.maxClients = 2;
  o.idleTimeout = 300ms;
  StartWith(o);
  SocketClient first(server->Port());
  SocketClient second(server->Port());
  ASSERT_EQ(first.Query("1", 2s), "echo:1");
  // The kernel completes this connection in the listen queue, so the refusal shows as a close and
  // not as a failed connect.
  SocketClient third(server->Port());
  EXPECT_TRUE(third.ClosedByServer(2s));
  EXPECT_EQ(second.Query("2", 2s), "echo:2");
  // Nothing sent for longer than the idle time: both go.
  EXPECT_TRUE(first.ClosedByServer(3s));
  EXPECT_TRUE(second.ClosedByServer(3s));
  // Succeeds only if the dropped clients no longer count towards the limit of two.
  SocketClient later(server->Port());
  EXPECT_EQ(later.Query("3", 2s), "echo:3");
}

// A client that asks and never reads its answers: once they have waited
// unread past the bound it is disconnected and its place is free again;
// the other client is served all the while.
TEST_F(Server, AClientThatLeavesItsAnswersUnreadIsDisconnected) {
  ServerOptions o;
  o.maxClients = 2;
  o.unreadTimeout = 300ms;
  StartWith(o);
  SocketClient reader(server->Port());
  const int hoarder = ::socket(AF_INET, SOCK_STREAM, 0);
  const int small = 4096;  // its answers back up in the server, not in its buffers
  ::setsockopt(hoarder, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(server->Port());
  ASSERT_EQ(::connect(hoarder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::thread asking([hoarder] {
    const std::string line = std::string(16000, 'q') + "\n";
    for (int i = 0; i < 2000; ++i) {
      if (::send(hoarder, line.data(), line.size(), MSG_NOSIGNAL) < 0) return;
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  int answered = 0;
  while (protocol.closed.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    if (reader.Query("still there", 2s) == "echo:still there") ++answered;
  }
  EXPECT_EQ(protocol.closed.load(), 1);
  EXPECT_GT(answered, 0);
  asking.join();
  ::close(hoarder);
  SocketClient newcomer(server->Port());
  EXPECT_EQ(newcomer.Query("in", 2s), "echo:in");
}

TEST(ServerStart, ListensOnLoopbackByDefaultAndReportsABusyPort) {
  EchoProtocol protocol;
  ServerOptions o;
  EXPECT_EQ(o.address, "127.0.0.1");
  o.port = 0;
  ScpiServer first(o, protocol);
  ASSERT_EQ(first.Start(), std::nullopt);
  // The second server asks for the port the first still listens on, so its bind fails and the
  // message must name that port.
  o.port = first.Port();
  ScpiServer second(o, protocol);
  const auto failure = second.Start();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find(std::to_string(o.port)), std::string::npos) << *failure;
}

TEST(ListenAddress, PortAloneOrAddressAndPort) {
  EXPECT_EQ(ParseListenAddress("5025")->port, 5025);
  EXPECT_EQ(ParseListenAddress("5025")->address, "127.0.0.1");
  const auto any = ParseListenAddress("0.0.0.0:6000");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->address, "0.0.0.0");
  EXPECT_EQ(any->port, 6000);
  // In turn: empty, no digits, above 65535, a host name instead of an IPv4 address, no port after
  // the colon, and a trailing letter.
  for (const char* bad : {"", "x", "70000", "host:5025", "1.2.3.4:", "5025x"}) {
    EXPECT_FALSE(ParseListenAddress(bad)) << bad;
  }
}

}  // namespace
}  // namespace orv::remote
