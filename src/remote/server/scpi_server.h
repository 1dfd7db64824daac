// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote-control socket server: one thread that accepts clients on a
// TCP port, cuts their input into lines and hands each line to a protocol,
// one line per client at a time, and sends the protocol's replies back. It
// never waits for the protocol: a reply may come from any thread, later.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "remote/server/server_options.h"

namespace orv::remote {

class Protocol {
 public:
  virtual ~Protocol() = default;
  // Server thread: a client came or went.
  virtual void Opened(int client) = 0;
  virtual void Closed(int client) = 0;
  // Server thread: one complete line. The client's next line waits until
  // ScpiServer::Finish(client, ...) is called for this one.
  virtual void Line(int client, std::string line) = 0;
  // Server thread, every turn of its loop: how soon it wants the next turn
  // (nothing: whenever something happens).
  virtual std::optional<std::chrono::milliseconds> Tick() = 0;
};

class ScpiServer {
 public:
  ScpiServer(ServerOptions options, Protocol& protocol);
  ~ScpiServer();
  ScpiServer(const ScpiServer&) = delete;
  ScpiServer& operator=(const ScpiServer&) = delete;

  // Binds, listens and starts the thread; the reason on failure.
  std::optional<std::string> Start();
  // Closes every connection and ends the thread.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // The port actually bound (the one asked for, or the system's choice for 0).
  std::uint16_t Port() const { return port_; }

  // Any thread: the answer to the client's current line (may be empty) is
  // sent, and its next line may come.
  void Finish(int client, std::string reply);
  // Any thread: runs `task` on the server thread.
  void Post(std::function<void()> task);

 private:
  struct Client;

  void Loop();
  void Wake();
  void Accept();
  void Receive(Client& client);
  void Send(Client& client);
  void DeliverLine(Client& client);
  void Drop(int id);
  void RunPosted();

  ServerOptions options_;
  Protocol& protocol_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::map<int, std::unique_ptr<Client>> clients_;  // server thread only
  int nextClient_ = 1;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  bool stopping_ = false;  // under postedMutex_
};

}  // namespace orv::remote
