// SPDX-License-Identifier: GPL-3.0-or-later
// Recording over SCPI: the same recording as the desktop's Record item,
// into a file of the working directory.

#include <fmt/format.h>

#include "recording/recording_slot.h"
#include "recording/recording_target.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/instrument/file_names.h"

namespace orv::remote {
namespace {

Outcome Refused(Session& s, int code, std::string why) {
  s.errors.Push(code, std::move(why));
  return {};
}

// A string response: quotes doubled inside.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    out += ch;
    if (ch == '"') out += '"';
  }
  return out + '"';
}

Outcome StartRecording(const RemoteHooks& hooks, Session& s, const scpi::Command& c) {
  const auto parameter = OneParameter(s, c);
  if (!parameter) return {};
  const auto name = Unquoted(*parameter);
  if (!name) return Refused(s, scpi::kDataTypeError, "a file name is a quoted string");
  // A client may not send the instrument's sweeps to a server of its choosing.
  if (recording::IsDatabaseUri(*name))
    return Refused(s, scpi::kFileNameError, "database recordings are started at the instrument");
  const auto path = ConfinedPath(hooks.workingDirectory, *name, hooks.filesAnywhere);
  if (!path) return Refused(s, scpi::kFileNameError, "outside the working directory");
  recording::RecordingRequest request;
  request.targets = {path->string()};
  if (std::string failure = hooks.recording->Start(request); !failure.empty())
    return Refused(s, scpi::kMassStorageError, std::move(failure));
  return {};
}

// "1,<file>,<sweeps>,<bytes>,<lost>" while recording, else "0,"",0,0,0". A
// recording that stopped on its own (a full disk) says why in the queue.
Outcome RecordingState(const RemoteHooks& hooks, Session& s, const scpi::Command& c) {
  if (!NoParameter(s, c)) return {};
  if (auto failure = hooks.recording->TakeFailure()) {
    s.errors.Push(scpi::kMassStorageError, "the recording stopped: " + *failure);
  }
  const recording::RecordingState now = hooks.recording->Now();
  return Answer(fmt::format("{},{},{},{},{}", now.recording ? 1 : 0, Quoted(now.target),
                            now.status.written, now.status.bytes, now.status.dropped));
}

}  // namespace

void AddRecordingCommands(const RemoteHooks& hooks, std::vector<CommandEntry>& table) {
  if (!hooks.recording) return;
  table.push_back({"MMEMory:STORe:RECording", false, [&hooks](Session& s, const scpi::Command& c) {
                     return StartRecording(hooks, s, c);
                   }});
  table.push_back({"MMEMory:STORe:RECording:STOP", false,
                   [&hooks](Session& s, const scpi::Command& c) {
                     if (!NoParameter(s, c)) return Outcome{};
                     if (std::string failure = hooks.recording->Stop(); !failure.empty())
                       return Refused(s, scpi::kExecutionError, std::move(failure));
                     return Outcome{};
                   }});
  table.push_back({"MMEMory:STORe:RECording:STATe", true,
                   [&hooks](Session& s, const scpi::Command& c) {
                     return RecordingState(hooks, s, c);
                   }});
}

}  // namespace orv::remote
