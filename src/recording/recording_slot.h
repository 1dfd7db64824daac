// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's one recording at a time, shared by everything that may
// start or stop it (the desktop's Record item, SCPI): whoever asks, it is
// the same recording, and a failure (a full disk) is kept until told.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "recording/instrument_recording.h"

namespace orv::recording {

struct RecordingState {
  bool recording = false;
  std::string target;          // as it may be shown (password masked)
  std::int64_t startedNs = 0;  // UTC
  RecorderStatus status;
};

class RecordingSlot {
 public:
  explicit RecordingSlot(Instrument& in) : in_(in) {}
  ~RecordingSlot();

  // Empty on success, else why not (one is running already, the file
  // exists, the server cannot be reached...).
  std::string Start(const RecordingRequest& request);
  // Stops the running recording; empty when it was closed cleanly, else
  // why not. Nothing to stop is an error too.
  std::string Stop();
  RecordingState Now() const;
  // A recording that failed on its own (a full disk): it is stopped and
  // why is returned, once; nothing while all is well.
  std::optional<std::string> TakeFailure();

 private:
  Instrument& in_;
  mutable std::mutex mutex_;
  std::unique_ptr<InstrumentRecording> rec_;
};

}  // namespace orv::recording
