// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/testing/served_tool.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

// Spawns a tool as a child process, learns its port from what it prints and reaps it at the end.
// The constructor polls the temporary file that receives the child's standard error until the
// serving line appears, the child ends or the time runs out; port_ is set only in the first case.
// Ended() collects the exit status once and keeps it, which the destructor relies on so as not to
// signal a child already reaped.
extern char** environ;

namespace orv::remote::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(60);

int StatusOf(int wstatus) {
  // A child ended by signal 15 gives 128 + 15 = 143, the way shells report it.
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

}  // namespace

ServedTool::ServedTool(const std::string& tool) {
  // Standard error goes to a file, so the tool never waits on a full pipe.
  char name[] = "/tmp/orv-served-tool-XXXXXX";
  // mkstemp fills in the X's in place, hence the writable array. Once unlinked, the file lives on
  // only through its open descriptors.
  stderrFd_ = ::mkstemp(name);
  if (stderrFd_ < 0) return;
  ::unlink(name);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stderrFd_, STDERR_FILENO);
  std::vector<std::string> args{tool, "--sim", "--no-pacing", "--scpi", "127.0.0.1:0"};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return;
  }
  const std::regex serving(R"(serving SCPI on [0-9.]+:([0-9]+))");
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline && !Ended()) {
    char chunk[512];
    // The child's standard error shares this descriptor's file offset, so a plain read would move
    // the place where the child writes. pread takes its own position, the length of the text so
    // far.
    const ssize_t n = ::pread(stderrFd_, chunk, sizeof chunk, static_cast<off_t>(text.size()));
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    text.append(chunk, static_cast<std::size_t>(n));
    std::smatch m;
    if (std::regex_search(text, m, serving)) {
      port_ = static_cast<std::uint16_t>(std::stoi(m[1]));
      return;
    }
  }
}

ServedTool::~ServedTool() {
  if (pid_ > 0 && !Ended()) {
    ::kill(pid_, SIGTERM);
    int wstatus = 0;
    ::waitpid(pid_, &wstatus, 0);
  }
  if (stderrFd_ >= 0) ::close(stderrFd_);
}

std::optional<int> ServedTool::Ended() {
  // A reaped child cannot be waited for again, so the first status is returned from then on.
  if (ended_ || pid_ <= 0) return ended_;
  int wstatus = 0;
  if (::waitpid(pid_, &wstatus, WNOHANG) == pid_) ended_ = StatusOf(wstatus);
  return ended_;
}

bool ServedTool::Running() {
  return pid_ > 0 && !Ended();
}

std::optional<long> ServedTool::StatusKiB(const std::string& field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // stol skips the blanks after the field name and stops at the unit, so the name has to be
    // passed with its colon.
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return std::nullopt;
}

}  // namespace orv::remote::testing
