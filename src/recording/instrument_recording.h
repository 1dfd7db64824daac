// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording of this instrument: the one core behind the desktop's Record
// item, `orv7300-sweep --record` and the SCPI commands. It taps the trace
// path (each sweep is copied on the acquisition thread the moment it is
// drawn) and hands the copy to the recorder thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording/recorder.h"
#include "state/instrument.h"

namespace orv::recording {

struct RecordingRequest {
  // File paths or postgresql:// URIs: each gets every sweep (a local file
  // and a central database, say).
  std::vector<std::string> targets;
  std::string station;
  std::string note;
  Keep keep = Keep::Every;
  double intervalS = 0.0;    // with Maximum, Mean or Last: seconds per row
  std::uint64_t sweeps = 0;  // stop taking sweeps after this many (0: no end)
};

class InstrumentRecording {
 public:
  // Opens the files or databases and starts recording the sweeps begun
  // from now on; nothing, and why in `error` (naming the target), when any
  // cannot be opened.
  static std::unique_ptr<InstrumentRecording> Start(Instrument& in, const RecordingRequest& request,
                                                    std::string& error);
  ~InstrumentRecording();
  InstrumentRecording(const InstrumentRecording&) = delete;
  InstrumentRecording& operator=(const InstrumentRecording&) = delete;

  // No more sweeps taken; what is queued is written and the recording
  // closed. False with `error` when it failed at any time.
  bool Stop(std::string& error);
  // Of each target, in the order of the request.
  std::vector<RecorderStatus> Statuses() const;
  // Every target still recording.
  bool Running() const;
  // Sweeps taken so far; once `sweeps` of the request, no more are taken.
  std::uint64_t Taken() const { return taken_.load(); }
  std::int64_t StartedNs() const { return startedNs_; }
  // The targets as they may be shown: a database password masked.
  const std::vector<std::string>& ShownTargets() const { return shownTargets_; }

  // The trace path's observer: public so a test can drive it.
  void OnDrawn(const Instrument& in, int n);

 private:
  explicit InstrumentRecording(Instrument& in) : in_(in) {}
  void Detach();

  Instrument& in_;
  std::vector<std::unique_ptr<Recorder>> recorders_;
  std::vector<std::string> shownTargets_;
  std::int64_t startedNs_ = 0;
  unsigned fromSweep_ = 0;   // sweepsBegun at the start
  std::uint64_t limit_ = 0;  // sweeps to take (0: no end)
  std::atomic<std::uint64_t> taken_{0};
  std::int64_t passStartNs_ = 0;  // quasi-peak: when the pass in hand began
  bool attached_ = false;
};

// What a recording says of the module it was made with.
std::string ModuleIdentity(const Instrument& in);
// UTC now, ns since the epoch.
std::int64_t NowNs();

}  // namespace orv::recording
