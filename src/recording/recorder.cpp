// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recorder.h"

#include <chrono>

namespace orv::recording {
namespace {

// A sink that holds sweeps back (a server away) is retried this often.
constexpr auto kIdleRetry = std::chrono::milliseconds(500);

}  // namespace

// thread_ is declared last in the class, so it starts only once the mutex, the queue and the
// status exist. Run uses them at once; a member declared after thread_ would not be ready for it.
Recorder::Recorder(std::unique_ptr<SweepSink> sink, Keep keep, double intervalS)
    : sink_(std::move(sink)), reduction_(keep, intervalS), thread_([this] { Run(); }) {}

// Stop joins the thread before any member goes away; destroying a std::thread that is still
// joinable ends the program.
Recorder::~Recorder() {
  std::string ignored;
  Stop(ignored);
}

void Recorder::Offer(SweepRecord sweep) {
  {
    std::lock_guard lock(mutex_);
    // A sweep offered after a stop or a failure counts neither as offered nor as dropped.
    if (!status_.running || stopping_) return;
    ++status_.offered;
    // With 256 waiting, the next offer pushes out the front one, so the size stays at 256.
    if (queue_.size() >= kQueueBound) {
      queue_.pop_front();
      ++queueDropped_;
    }
    queue_.push_back(std::move(sweep));
  }
  wake_.notify_one();
}

RecorderStatus Recorder::Status() const {
  std::lock_guard lock(mutex_);
  RecorderStatus s = status_;
  s.dropped = queueDropped_ + sinkDropped_;
  return s;
}

// Called from Run only, so seq_ and lastStartNs_ need no lock. After a row started at 1000, one
// from 990 to 995 is stored as 1001 to 1001.
bool Recorder::Put(SweepRecord row, std::string& error) {
  // The clock may step back (time service); the file's times never do.
  if (seq_ > 0 && row.startNs <= lastStartNs_) row.startNs = lastStartNs_ + 1;
  if (row.endNs < row.startNs) row.endNs = row.startNs;
  lastStartNs_ = row.startNs;
  row.seq = ++seq_;
  const bool ok = sink_->Write(row, error);
  if (ok) ++rowsKept_;
  return ok;
}

void Recorder::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, kIdleRetry, [this] { return stopping_ || !queue_.empty(); });
    if (!status_.running) {
      if (stopping_) return;
      continue;
    }
    // True only once the queue is worked off: Stop lets the waiting sweeps through one per round,
    // then one more round flushes the reduction and finishes the sink.
    const bool last = stopping_ && queue_.empty();
    std::optional<SweepRecord> sweep;
    if (!queue_.empty()) {
      sweep = std::move(queue_.front());
      queue_.pop_front();
    }
    const bool drained = queue_.empty();
    // The sink may take long, so it works without the lock and Offer need not wait for it.
    lock.unlock();
    std::string error;
    bool ok = true;
    if (sweep) {
      if (std::optional<SweepRecord> row = reduction_.Add(std::move(*sweep)))
        ok = Put(std::move(*row), error);
    } else if (last) {
      if (std::optional<SweepRecord> row = reduction_.Flush()) ok = Put(std::move(*row), error);
      ok = ok && sink_->Finish(error);
    }
    // Whatever the sink holds back goes once the queue is empty: under load
    // it sends many sweeps at a time.
    if (ok && !last && drained) ok = sink_->Flush(error);
    const std::uint64_t bytes = sink_->Bytes();
    const std::uint64_t pending = sink_->Pending();
    const std::uint64_t sinkDropped = sink_->Dropped();
    lock.lock();
    // Of 10 rows the sink accepted, with 3 pending and 1 dropped, 6 count as written.
    status_.written = rowsKept_ - pending - sinkDropped;
    status_.bytes = bytes;
    status_.pending = pending;
    sinkDropped_ = sinkDropped;
    // A failure is final: the thread then idles until stopping_ is set, and the first error is
    // kept for Stop.
    if (!ok) {
      status_.running = false;
      if (status_.error.empty()) status_.error = error;
      queue_.clear();
    }
    if (last) return;
  }
}

bool Recorder::Stop(std::string& error) {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  status_.running = false;
  error = status_.error;
  return error.empty();
}

}  // namespace orv::recording
