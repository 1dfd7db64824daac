// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/interpreter.h"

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
  Outcome waiting;  // while the line waits
  bool keepInFlight = false;
  std::atomic<bool> cancelled{false};
};

Interpreter::Interpreter(std::vector<CommandEntry> commands, UiPoster postToUi)
    : commands_(std::move(commands)), postToUi_(std::move(postToUi)) {}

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
  const auto& commands = job.message.commands;
  while (job.next < commands.size()) {
    const scpi::Command& command = commands[job.next++];
    const CommandEntry* entry = Find(command);
    if (!entry) {
      session.errors.Push(scpi::kUndefinedHeader, command.Header());
      continue;
    }
    Outcome outcome = entry->handler(session, command);
    const bool waits = static_cast<bool>(outcome.waitUntil);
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
    if (o.render) {
      job->responses.push_back(o.render());
    } else if (!o.text.empty()) {
      job->responses.push_back(std::move(o.text));
    }
    if (o.waitUntil) job->waiting = std::move(o);
  }
  job->outcomes.clear();
  if (job->waiting.waitUntil) {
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

std::optional<std::chrono::milliseconds> Interpreter::Tick() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    std::shared_ptr<Job> job = it->second;
    if (!job->waiting.waitUntil()) {
      if (job->waiting.keep && !job->keepInFlight) {
        job->keepInFlight = true;
        postToUi_([this, job] {
          if (job->cancelled) return;
          job->waiting.keep();
          server_->Post([job] { job->keepInFlight = false; });
        });
      }
      ++it;
      continue;
    }
    if (job->keepInFlight) {  // let the UI thread finish with it first
      ++it;
      continue;
    }
    it = waiting_.erase(it);
    job->waiting = Outcome{};
    running_[job->client] = job;
    if (job->next < job->message.commands.size() || job->message.error != 0) {
      RunStep(job);
    } else {
      Complete(*job);
    }
  }
  if (waiting_.empty()) return std::nullopt;
  return kWaitPoll;
}

}  // namespace orv::remote
