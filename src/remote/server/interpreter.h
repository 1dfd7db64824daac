// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SCPI side of the server: each line is parsed on the server thread,
// its commands run in order on the UI thread (where the operator's own
// actions run), and the answers are joined and sent back. A command may
// make the rest of its line wait for the instrument (*OPC? after INIT:IMM);
// the waiting is watched from the server thread, so the UI thread never
// blocks on a client. While a gate is closed (the instrument is not ready)
// lines are taken in but wait.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "remote/scpi/program_message.h"
#include "remote/server/scpi_server.h"
#include "remote/server/session.h"

namespace orv::remote {

// What one command leaves.
struct Outcome {
  std::string text;                     // a query's answer
  std::function<std::string()> render;  // a large answer, formatted on the server thread
  // The rest of the line waits for this; the answer above is sent only if
  // it is done, and a failure enters the queue as an execution error.
  Wait wait;
};

using Handler = std::function<Outcome(Session&, const scpi::Command&)>;

struct CommandEntry {
  std::string pattern;  // "[SENSe:]FREQuency:CENTer"
  bool query;           // the entry serves the query form (header ending in ?)
  Handler handler;
};

class Interpreter : public Protocol {
 public:
  // Bytes of the answers to one line; an answer beyond is dropped with
  // -223, so no line can make the reply grow without end.
  static constexpr std::size_t kMaxReply = 1 << 20;

  using UiPoster = std::function<void(std::function<void()>)>;
  // UI thread: brings a client's status registers up to date with the
  // instrument; before each command and every kObservePeriod.
  using Observer = std::function<void(Session&)>;
  static constexpr std::chrono::milliseconds kObservePeriod{50};

  // `postToUi` must run the function on the UI thread, without waiting.
  Interpreter(std::vector<CommandEntry> commands, UiPoster postToUi, Observer observe = {});
  ~Interpreter() override;

  // Replies go through this server (call before it starts).
  void Attach(ScpiServer& server) { server_ = &server; }
  // Lines wait until the gate is no longer pending (call before the server
  // starts); its keep is run meanwhile, whether clients are there or not.
  void SetGate(Wait gate) { gate_ = std::move(gate); }

  void Opened(int client) override;
  void Closed(int client) override;
  void Line(int client, std::string line) override;
  std::optional<std::chrono::milliseconds> Tick() override;

 private:
  struct Job;

  void RunStep(const std::shared_ptr<Job>& job);
  void ExecuteOnUi(Job& job);
  void StepDone(const std::shared_ptr<Job>& job);
  void AddResponse(Job& job, std::string_view response);
  static void PushLeftOut(Session& session);
  void Complete(Job& job);
  void WaitEnded(const std::shared_ptr<Job>& job, WaitState state);
  void KeepGoing(const std::shared_ptr<Job>& job);
  void TickGate();
  void ObserveAll();
  const CommandEntry* Find(const scpi::Command& command) const;

  std::vector<CommandEntry> commands_;
  UiPoster postToUi_;
  Observer observe_;
  ScpiServer* server_ = nullptr;
  Wait gate_;                      // server thread
  bool gateKeepInFlight_ = false;  // server thread
  std::chrono::steady_clock::time_point lastObserved_{};
  bool observeInFlight_ = false;                      // server thread
  std::map<int, std::shared_ptr<Session>> sessions_;  // server thread
  std::map<int, std::shared_ptr<Job>> waiting_;       // server thread
  std::map<int, std::shared_ptr<Job>> running_;       // server thread
};

}  // namespace orv::remote
