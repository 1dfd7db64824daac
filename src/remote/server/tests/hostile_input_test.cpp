// SPDX-License-Identifier: GPL-3.0-or-later
// Lines no client should send, sent to the real headless tool over its
// socket: after each the instrument still answers, and all of them together
// leave the process within the memory bound each connection is allowed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "remote/server/interpreter.h"
#include "remote/server/server_options.h"
#include "remote/testing/served_tool.h"
#include "remote/testing/socket_client.h"

namespace orv::remote {
namespace {

using namespace std::chrono_literals;
using testing::ServedTool;
using testing::SocketClient;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsTheSystems = false;  // the sanitizer keeps freed memory
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kMemoryIsTheSystems = false;
#else
constexpr bool kMemoryIsTheSystems = true;
#endif
#else
constexpr bool kMemoryIsTheSystems = true;
#endif

// What one connection may cost at most, as docs/scpi.md states it.
constexpr long kBoundPerConnectionKiB = 4 * 1024;

std::string Repeat(std::string_view unit, std::size_t bytes) {
  std::string out;
  while (out.size() + unit.size() <= bytes) out += unit;
  return out;
}

std::vector<std::string> HostileLines() {
  const std::size_t line = ServerOptions{}.maxLine - 1;
  std::vector<std::string> lines{"\" \"",
                                 "\"a b\"",
                                 "' '",
                                 "\" x\"",
                                 "*CLS;\" \"",
                                 "FREQ:CENT 1e8;' ';*IDN?",
                                 Repeat("A:", line) + "A",
                                 Repeat(";", line),
                                 Repeat("FREQ:SPAN?;", line),
                                 Repeat(":FREQ:SPAN?;", line),
                                 Repeat("TRAC?;", line),
                                 Repeat("*IDN?;", line),
                                 "FREQ:CENT " + Repeat("1,", line - 12) + "1",
                                 "SYST:ERR? " + Repeat("9", line - 12),
                                 Repeat("\"", line),
                                 Repeat("#", line),
                                 std::string(1000, '\0'),
                                 std::string("*IDN?\0\0;\0FREQ:CENT \0", 22),
                                 std::string("MMEM:LOAD:STAT '\0\0'", 20),
                                 "HCOP #9999999999",
                                 "HCOP #9123456789",
                                 "HCOP #15ab",
                                 "HCOP #0abc",
                                 "HCOP #1",
                                 "#H",
                                 "FREQ:CENT #HFFFFFFFFFFFFFFFFFFFFFFFF",
                                 "FREQ:CENT 1e999999",
                                 "FREQ:CENT 4 E",
                                 ":",
                                 "?",
                                 "*",
                                 ":::",
                                 "FREQ::",
                                 "*IDN:X?",
                                 "\xff\xfe\x80",
                                 "SYST:EXIT 1"};
  // An unterminated quote in every position of a real line.
  const std::string real = "FREQ:CENT 433.92 MHZ;SPAN 10MHZ;:INIT:IMM;*OPC?;:TRAC? TRACE1";
  for (std::size_t at = 0; at <= real.size(); ++at) {
    for (const char quote : {'"', '\''}) {
      std::string broken = real;
      broken.insert(at, 1, quote);
      lines.push_back(broken);
    }
  }
  return lines;
}

class HostileInput : public ::testing::Test {
 protected:
  // A new client that the instrument has answered *IDN? with its identity;
  // while every place is taken by the clients of earlier lines, still being
  // served, it is turned away and tries again.
  std::unique_ptr<SocketClient> Answering() {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      auto c = std::make_unique<SocketClient>(tool.Port());
      if (c->Query("*IDN?", 5s).value_or("").starts_with("ORV7300,")) return c;
      std::this_thread::sleep_for(20ms);
    }
    return nullptr;
  }
  ServedTool tool{ORV_SWEEP_TOOL};
};

TEST_F(HostileInput, NoLineStopsTheServerOrOutgrowsItsBound) {
  ASSERT_TRUE(tool.Started());
  {
    SocketClient c(tool.Port());
    ASSERT_EQ(c.Query("INIT:CONT OFF;:INIT;*OPC?", 60s), "1");
  }
  const long before = tool.ResidentKiB().value_or(0);
  for (const std::string& line : HostileLines()) {
    // The instrument answers another client while the hostile one is
    // connected (the line may leave it inside a block that never ends).
    SocketClient hostile(tool.Port());
    ASSERT_TRUE(hostile.Connected());
    hostile.SendRaw(line + "\n");
    ASSERT_TRUE(Answering()) << line.substr(0, 60);
    ASSERT_TRUE(tool.Running()) << "ended by: " << line.substr(0, 60);
  }

  // The issue's heaviest case: every place taken by a client sending long
  // lines of relative queries, again and again.
  {
    const std::size_t places = static_cast<std::size_t>(ServerOptions{}.maxClients);
    std::vector<std::unique_ptr<SocketClient>> clients;
    for (std::size_t i = 0; i < places; ++i) {
      clients.push_back(Answering());
      ASSERT_TRUE(clients.back());
    }
    const std::string heavy = Repeat("FREQ:SPAN?;", ServerOptions{}.maxLine - 1) + "\n";
    const std::string answers = Repeat("TRAC?;", ServerOptions{}.maxLine - 1) + "\n";
    for (int round = 0; round < 4; ++round) {
      for (auto& c : clients) ASSERT_TRUE(c->SendRaw(round % 2 == 0 ? heavy : answers));
      for (auto& c : clients) c->ReadAnswer(30s);
    }
  }
  ASSERT_TRUE(tool.Running());
  EXPECT_TRUE(Answering());

  const long peak = tool.PeakResidentKiB().value_or(0);
  const long bound = kBoundPerConnectionKiB * ServerOptions{}.maxClients;
  std::cout << "resident before " << before << " KiB, peak " << peak << " KiB, bound "
            << before + bound << " KiB\n";
  if (kMemoryIsTheSystems) {
    EXPECT_LT(peak - before, bound);
  }
}

}  // namespace
}  // namespace orv::remote
