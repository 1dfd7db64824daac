// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_slot.h"

namespace orv::recording {

// Guards one optional recording with a mutex: Start fills the slot, Stop empties it, and
// destruction stops whatever still runs.
RecordingSlot::~RecordingSlot() {
  Stop();
}

std::string RecordingSlot::Start(const RecordingRequest& request) {
  std::lock_guard lock(mutex_);
  if (rec_) return "a recording is running already";
  std::string error;
  rec_ = InstrumentRecording::Start(in_, request, error);
  return error;
}

std::string RecordingSlot::Stop() {
  std::unique_ptr<InstrumentRecording> rec;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but stopped after it, so Now need not wait for the last writes and
    // a second Stop finds the slot empty.
    rec = std::move(rec_);
  }
  if (!rec) return "no recording is running";
  std::string error;
  rec->Stop(error);
  return error;
}

RecordingState RecordingSlot::Now() const {
  std::lock_guard lock(mutex_);
  RecordingState s;
  if (!rec_) return s;
  s.recording = true;
  s.target = rec_->ShownTargets().front();
  s.startedNs = rec_->StartedNs();
  s.status = rec_->Statuses().front();
  return s;
}

std::optional<std::string> RecordingSlot::TakeFailure() {
  {
    // Released before Stop, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    if (!rec_ || rec_->Running()) return std::nullopt;
  }
  return Stop();
}

}  // namespace orv::recording
