// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/interpreter.h"

#include <algorithm>

namespace orv::remote {
namespace {

// How often a waiting line looks at the instrument again.
constexpr auto kWaitPoll = std::chrono::milliseconds(5);

}  // namespace

struct Interpreter::Job {
  int client = 0;
  std::shared_ptr<Session> session;
  scpi::ProgramMessage message;
  std::size_t next = 0;           // the next command to run
  std::vector<Outcome> outcomes;  // of the last step, for the server thread
  std::vector<std::string> responses;
  Outcome waiting;      // while the line waits
  bool gated = false;   // waits for the gate before its first command
  std::string failure;  // a wait that failed, for the queue on the next step
  bool failed = false;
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
  auto job = std::make_shared<Job>();
  job->client = client;
  job->session = sessions_[client];
  if (!job->session) job->session = sessions_[client] = std::make_shared<Session>();
  job->message = scpi::ParseProgramMessage(line);
  if (gate_) {
    job->gated = true;
    waiting_[client] = job;
    return;
  }
  running_[client] = job;
  RunStep(job);
}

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
  const auto& commands = job.message.commands;
  while (job.next < commands.size()) {
    const scpi::Command& command = commands[job.next++];
    if (observe_) observe_(session);
    session.messageAvailable =
        !job.responses.empty() ||
        std::any_of(job.outcomes.begin(), job.outcomes.end(),
                    [](const Outcome& o) { return !o.text.empty() || o.render; });
    const CommandEntry* entry = Find(command);
    if (!entry) {
      session.errors.Push(scpi::kUndefinedHeader, command.Header());
      continue;
    }
    Outcome outcome = entry->handler(session, command);
    const bool waits = static_cast<bool>(outcome.wait);
    job.outcomes.push_back(std::move(outcome));
    if (waits) return;
  }
  if (job.message.error != 0) {
    session.errors.Push(job.message.error, job.message.errorDetail);
    job.message.error = 0;
  }
}

// Server thread: answers rendered; the line waits, goes on or is done.
void Interpreter::StepDone(const std::shared_ptr<Job>& job) {
  if (job->cancelled) return;
  for (Outcome& o : job->outcomes) {
    if (o.wait) {
      job->waiting = std::move(o);  // answered once the wait is over
    } else if (o.render) {
      job->responses.push_back(o.render());
    } else if (!o.text.empty()) {
      job->responses.push_back(std::move(o.text));
    }
  }
  job->outcomes.clear();
  if (job->waiting.wait) {
    running_.erase(job->client);
    waiting_[job->client] = job;
    return;
  }
  if (job->next < job->message.commands.size()) {
    RunStep(job);
    return;
  }
  Complete(*job);
}

void Interpreter::Complete(Job& job) {
  std::string reply;
  for (const std::string& r : job.responses) {
    if (!reply.empty()) reply += ';';
    reply += r;
  }
  if (!reply.empty()) reply += '\n';
  running_.erase(job.client);
  server_->Finish(job.client, std::move(reply));
}

// Server thread: the line's wait is over; a query waiting with it answers
// only when it is done.
void Interpreter::WaitEnded(const std::shared_ptr<Job>& job, WaitState state) {
  Outcome waited = std::move(job->waiting);
  job->waiting = Outcome{};
  if (state == WaitState::Done) {
    if (waited.render) {
      job->responses.push_back(waited.render());
    } else if (!waited.text.empty()) {
      job->responses.push_back(std::move(waited.text));
    }
  } else {
    job->failed = true;
    job->failure = waited.wait.failure;
  }
  running_[job->client] = job;
  if (job->failed || job->next < job->message.commands.size() || job->message.error != 0) {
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
