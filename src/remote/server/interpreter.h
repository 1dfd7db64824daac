// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SCPI side of the server: each line is parsed on the server thread,
// its commands run in order on the UI thread (where the operator's own
// actions run), and the answers are joined and sent back. A command may
// make the rest of its line wait for the instrument (*OPC? after INIT:IMM);
// the waiting is watched from the server thread, so the UI thread never
// blocks on a client.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "remote/scpi/error_queue.h"
#include "remote/scpi/program_message.h"
#include "remote/scpi/responses.h"
#include "remote/server/scpi_server.h"

namespace orv::remote {

// One client's state. Only the command running for that client touches it.
struct Session {
  scpi::ErrorQueue errors;
  scpi::DataFormat format = scpi::DataFormat::Ascii;
  scpi::ByteOrder byteOrder = scpi::ByteOrder::Normal;
  // The operation *OPC? waits for (a sweep asked for with INIT:IMM): done
  // tells whether it has completed, keep (optional) is run on the UI thread
  // while it has not, to keep it going.
  std::function<bool()> pendingDone;
  std::function<void()> pendingKeep;
};

// What one command leaves.
struct Outcome {
  std::string text;                     // a query's answer
  std::function<std::string()> render;  // a large answer, formatted on the server thread
  std::function<bool()> waitUntil;      // the line goes on once this holds
  std::function<void()> keep;           // UI thread, now and then while waiting
};

using Handler = std::function<Outcome(Session&, const scpi::Command&)>;

struct CommandEntry {
  std::string pattern;  // "[SENSe:]FREQuency:CENTer"
  bool query;           // the entry serves the query form (header ending in ?)
  Handler handler;
};

class Interpreter : public Protocol {
 public:
  using UiPoster = std::function<void(std::function<void()>)>;

  // `postToUi` must run the function on the UI thread, without waiting.
  Interpreter(std::vector<CommandEntry> commands, UiPoster postToUi);
  ~Interpreter() override;

  // Replies go through this server (call before it starts).
  void Attach(ScpiServer& server) { server_ = &server; }

  void Opened(int client) override;
  void Closed(int client) override;
  void Line(int client, std::string line) override;
  std::optional<std::chrono::milliseconds> Tick() override;

 private:
  struct Job;

  void RunStep(const std::shared_ptr<Job>& job);
  void ExecuteOnUi(Job& job);
  void StepDone(const std::shared_ptr<Job>& job);
  void Complete(Job& job);
  const CommandEntry* Find(const scpi::Command& command) const;

  std::vector<CommandEntry> commands_;
  UiPoster postToUi_;
  ScpiServer* server_ = nullptr;
  std::map<int, std::shared_ptr<Session>> sessions_;  // server thread
  std::map<int, std::shared_ptr<Job>> waiting_;       // server thread
  std::map<int, std::shared_ptr<Job>> running_;       // server thread
};

}  // namespace orv::remote
