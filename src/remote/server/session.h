// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One client's state: its error queue and the status registers it feeds,
// its data format, and the operations it waits for. Only commands running
// for that client, on the UI thread, touch it.

#include <functional>
#include <string>
#include <string_view>

#include "remote/scpi/error_queue.h"
#include "remote/scpi/responses.h"
#include "remote/status/status_model.h"

namespace orv::remote {

enum class WaitState { Pending, Done, Failed };

// Something a client waits for (a sweep asked for with INIT:IMM).
struct Wait {
  std::function<WaitState()> state;  // any thread
  std::function<void()> keep;        // UI thread, now and then while pending
  std::string failure;               // the execution error's detail when it fails
  explicit operator bool() const { return static_cast<bool>(state); }
};

// The error queue; every error entered also sets its standard event bit.
class SessionErrors {
 public:
  explicit SessionErrors(scpi::StatusModel& status) : status_(status) {}
  void Push(int code, std::string_view detail = {});
  std::string Pop() { return queue_.Pop(); }
  void Clear() { queue_.Clear(); }
  std::size_t Size() const { return queue_.Size(); }

 private:
  scpi::StatusModel& status_;
  scpi::ErrorQueue queue_;
};

struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  scpi::StatusModel status;
  SessionErrors errors{status};
  scpi::DataFormat format = scpi::DataFormat::Ascii;
  scpi::ByteOrder byteOrder = scpi::ByteOrder::Normal;
  // The sweep INIT:IMM asked for, until *OPC?, *WAI or *OPC takes it.
  Wait pending;
  // *OPC: sets the OPC event once this is done.
  Wait opcWatch;
  // Answers of earlier queries on the line wait to be sent (MAV).
  bool messageAvailable = false;
  // What the status registers last saw of the instrument's counters.
  struct Seen {
    bool known = false;
    unsigned sweepsBegun = 0;
    unsigned tracesDrawn = 0;
  } seen;
};

}  // namespace orv::remote
