// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/interpreter.h"

#include <fmt/format.h>

#include <algorithm>

namespace orv::remote {
namespace {

// How often a waiting line looks at the instrument again.
constexpr auto kWaitPoll = std::chrono::milliseconds(5);
// Commands run in one turn of the UI thread before their answers go to the
// server thread: what a long line holds in between stays small.
constexpr std::size_t kCommandsPerStep = 64;
// Once a reply is this long it gets its whole room at once, so growing it
// never holds two large copies.
constexpr std::size_t kLargeReply = 64 * 1024;

}  // namespace

struct Interpreter::Job {
  explicit Job(std::string line) : message(std::move(line)) {}
  int client = 0;
  std::shared_ptr<Session> session;
  scpi::ProgramMessage message;   // read as its commands run
  std::vector<Outcome> outcomes;  // of the last step, for the server thread
  std::string reply;              // the answers so far, joined
  Outcome waiting;                // while the line waits
  bool gated = false;             // waits for the gate before its first command
  std::string failure;            // a wait that failed, for the queue on the next step
  bool failed = false;
  bool leftOut = false;  // an answer beyond the reply's bound, for the queue on the UI thread
  bool keepInFlight = false;
  std::atomic<bool> cancelled{false};
};

Interpreter::Interpreter(std::vector<CommandEntry> commands, UiPoster postToUi, Observer observe)
    : commands_(std::move(commands)),
      postToUi_(std::move(postToUi)),
      observe_(std::move(observe)) {}

Interpreter::~Interpreter() = default;

void Interpreter::Opened(int client) {
  sessions_[client] = std::make_shared<Session>();
}

// Posted functions hold the job by shared_ptr, and the job holds its session, so both outlive
// their removal from the maps. Handlers already running finish their step, and StepDone then
// discards the result.
void Interpreter::Closed(int client) {
  for (auto* jobs : {&waiting_, &running_}) {
    if (const auto it = jobs->find(client); it != jobs->end()) {
      it->second->cancelled = true;
      jobs->erase(it);
    }
  }
  sessions_.erase(client);
}

void Interpreter::Line(int client, std::string line) {
  auto job = std::make_shared<Job>(std::move(line));
  job->client = client;
  job->session = sessions_[client];
  if (!job->session) job->session = sessions_[client] = std::make_shared<Session>();
  if (gate_) {
    job->gated = true;
    waiting_[client] = job;
    return;
  }
  running_[client] = job;
  RunStep(job);
}

// The first matching entry wins, so the order of commands_ matters where patterns overlap. The
// query and the plain form of a header need separate entries.
const CommandEntry* Interpreter::Find(const scpi::Command& command) const {
  for (const CommandEntry& e : commands_) {
    if (e.query == command.query && scpi::MatchesPattern(e.pattern, command.nodes)) return &e;
  }
  return nullptr;
}

void Interpreter::RunStep(const std::shared_ptr<Job>& job) {
  postToUi_([this, job] {
    if (job->cancelled) return;
    ExecuteOnUi(*job);
    server_->Post([this, job] { StepDone(job); });
  });
}

// UI thread: the commands in order until one makes the line wait.
void Interpreter::ExecuteOnUi(Job& job) {
  Session& session = *job.session;
  if (job.failed) {
    session.errors.Push(scpi::kExecutionError, job.failure);
    job.failed = false;
  }
  if (job.leftOut) {
    PushLeftOut(session);
    job.leftOut = false;
  }
  while (const auto command = job.message.Next()) {
    if (observe_) observe_(session);
    session.messageAvailable =
        !job.reply.empty() ||
        std::any_of(job.outcomes.begin(), job.outcomes.end(),
                    [](const Outcome& o) { return !o.text.empty() || o.render; });
    const CommandEntry* entry = Find(*command);
    if (!entry) {
      session.errors.Push(scpi::kUndefinedHeader, command->Header());
      continue;
    }
    Outcome outcome = entry->handler(session, *command);
    const bool waits = static_cast<bool>(outcome.wait);
    job.outcomes.push_back(std::move(outcome));
    if (waits || job.outcomes.size() >= kCommandsPerStep) return;
  }
  if (job.message.Error() != 0) session.errors.Push(job.message.Error(), job.message.ErrorDetail());
}

// Server thread: an answer joins the line's reply unless the reply would
// grow beyond its bound.
void Interpreter::AddResponse(Job& job, std::string_view response) {
  if (job.reply.size() + response.size() + 2 > kMaxReply) {
    job.leftOut = true;
    return;
  }
  const std::size_t needed = job.reply.size() + response.size() + 1;
  if (needed > job.reply.capacity() && needed > kLargeReply) job.reply.reserve(kMaxReply);
  if (!job.reply.empty()) job.reply += ';';
  job.reply += response;
}

// Server thread: answers rendered; the line waits, goes on or is done.
void Interpreter::StepDone(const std::shared_ptr<Job>& job) {
  for (Outcome& o : job->outcomes) {
    if (job->cancelled) return;  // the client went: nothing more to format
    if (o.wait) {
      job->waiting = std::move(o);  // answered once the wait is over
    } else if (o.render && job->reply.size() + 2 > kMaxReply) {
      job->leftOut = true;  // no room left: not even formatted
    } else if (o.render) {
      AddResponse(*job, o.render());
    } else if (!o.text.empty()) {
      AddResponse(*job, o.text);
    }
  }
  job->outcomes.clear();
  if (job->waiting.wait) {
    running_.erase(job->client);
    waiting_[job->client] = job;
    return;
  }
  if (!job->message.Done()) {
    RunStep(job);
    return;
  }
  Complete(*job);
}

// UI thread, as every change of a session: answers were left out.
void Interpreter::PushLeftOut(Session& session) {
  session.errors.Push(scpi::kTooMuchData,
                      fmt::format("the answers of one line exceed {} bytes", kMaxReply));
}

void Interpreter::Complete(Job& job) {
  if (job.leftOut) {
    // Queued on the UI thread before the client can send its next line.
    postToUi_([session = job.session] { PushLeftOut(*session); });
    job.leftOut = false;
  }
  if (!job.reply.empty()) job.reply += '\n';
  running_.erase(job.client);
  server_->Finish(job.client, std::move(job.reply));
}

// Server thread: the line's wait is over; a query waiting with it answers
// only when it is done.
void Interpreter::WaitEnded(const std::shared_ptr<Job>& job, WaitState state) {
  Outcome waited = std::move(job->waiting);
  job->waiting = Outcome{};
  if (state == WaitState::Done) {
    if (waited.render) {
      AddResponse(*job, waited.render());
    } else if (!waited.text.empty()) {
      AddResponse(*job, waited.text);
    }
  } else {
    job->failed = true;
    job->failure = waited.wait.failure;
  }
  running_[job->client] = job;
  if (job->failed || !job->message.Done()) {
    RunStep(job);
  } else {
    Complete(*job);
  }
}

void Interpreter::KeepGoing(const std::shared_ptr<Job>& job) {
  if (!job->waiting.wait.keep || job->keepInFlight) return;
  job->keepInFlight = true;
  postToUi_([this, job] {
    if (job->cancelled) return;
    job->waiting.wait.keep();
    server_->Post([job] { job->keepInFlight = false; });
  });
}

void Interpreter::TickGate() {
  if (!gate_) return;
  if (gate_.state() == WaitState::Pending) {
    if (gate_.keep && !gateKeepInFlight_) {
      gateKeepInFlight_ = true;
      postToUi_([this, keep = gate_.keep] {
        keep();
        server_->Post([this] { gateKeepInFlight_ = false; });
      });
    }
    return;
  }
  if (gateKeepInFlight_) return;  // let the UI thread finish with it first
  gate_ = Wait{};
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    std::shared_ptr<Job> job = it->second;
    if (!job->gated) {
      ++it;
      continue;
    }
    job->gated = false;
    it = waiting_.erase(it);
    running_[job->client] = job;
    RunStep(job);
  }
}

// The status registers follow the instrument while clients only poll.
void Interpreter::ObserveAll() {
  if (!observe_ || sessions_.empty() || observeInFlight_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastObserved_ < kObservePeriod) return;
  lastObserved_ = now;
  std::vector<std::shared_ptr<Session>> sessions;
  for (const auto& [client, session] : sessions_) sessions.push_back(session);
  observeInFlight_ = true;
  postToUi_([this, sessions = std::move(sessions)] {
    for (const auto& s : sessions) observe_(*s);
    server_->Post([this] { observeInFlight_ = false; });
  });
}

std::optional<std::chrono::milliseconds> Interpreter::Tick() {
  TickGate();
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    std::shared_ptr<Job> job = it->second;
    if (job->gated) {
      ++it;
      continue;
    }
    const WaitState state = job->waiting.wait.state();
    if (state == WaitState::Pending) {
      KeepGoing(job);
      ++it;
      continue;
    }
    if (job->keepInFlight) {  // let the UI thread finish with it first
      ++it;
      continue;
    }
    it = waiting_.erase(it);
    WaitEnded(job, state);
  }
  ObserveAll();
  std::optional<std::chrono::milliseconds> next;
  if (observe_ && !sessions_.empty()) next = kObservePeriod;
  if (!waiting_.empty() || gate_) next = kWaitPoll;
  return next;
}

}  // namespace orv::remote
