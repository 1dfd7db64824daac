// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/thread_pool.h"

namespace uir {

// Runs queued functions one at a time, in order, on a single worker thread. The mutex guards the
// queue and both flags, and one condition variable serves the worker and WaitIdle alike. The
// destructor lets the worker empty the queue before joining it.
ThreadPool::ThreadPool() : worker_([this] { Work(); }) {}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  worker_.join();
}

void ThreadPool::Schedule(std::function<int()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // Wakes all waiters, since waking just one might reach WaitIdle and leave the worker asleep.
  cv_.notify_all();
}

void ThreadPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, because the last function has left it while still running.
  cv_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void ThreadPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left to run
    auto fn = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    // Released during the call, so other threads, or the function itself, can schedule more work.
    lock.unlock();
    fn();
    lock.lock();
    running_ = false;
    cv_.notify_all();
  }
}

}  // namespace uir
