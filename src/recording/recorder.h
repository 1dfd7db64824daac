// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorder thread: takes sweeps from the acquisition through a bounded
// queue (the acquisition never waits for a disk or a server), merges them
// per interval when asked, numbers them and hands them to a sink.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "recording/interval_reduction.h"
#include "recording/sweep_sink.h"

namespace orv::recording {

struct RecorderStatus {
  std::uint64_t offered = 0;  // sweeps handed in
  std::uint64_t written = 0;  // rows kept by the sink
  std::uint64_t bytes = 0;
  std::uint64_t pending = 0;  // held back by the sink (server away)
  std::uint64_t dropped = 0;  // lost: queue full, or past the sink's bound
  bool running = true;        // false once stopped or failed
  std::string error;          // why it failed; empty while all is well
};

class Recorder {
 public:
  // Sweeps waiting for the recorder thread beyond this are dropped, oldest
  // first, and counted.
  static constexpr std::size_t kQueueBound = 256;

  Recorder(std::unique_ptr<SweepSink> sink, Keep keep, double intervalS);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Any thread; takes the queue's lock only to move the sweep in.
  void Offer(SweepRecord sweep);
  // Writes what is queued, closes the sink and ends the thread. False with
  // `error` when the recording failed at any time.
  bool Stop(std::string& error);
  RecorderStatus Status() const;

 private:
  void Run();
  bool Put(SweepRecord row, std::string& error);

  std::unique_ptr<SweepSink> sink_;
  IntervalReduction reduction_;
  std::int64_t seq_ = 0;
  std::int64_t lastStartNs_ = 0;
  std::uint64_t rowsKept_ = 0;  // recorder thread only

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::deque<SweepRecord> queue_;
  bool stopping_ = false;
  std::uint64_t queueDropped_ = 0;
  std::uint64_t sinkDropped_ = 0;
  RecorderStatus status_;
  std::thread thread_;
};

}  // namespace orv::recording
