// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pool of one worker thread: the acquisition runs its whole life as one
// function there. Discarding the pool waits for that function to return.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace uir {

class ThreadPool {
 public:
  ThreadPool();
  ~ThreadPool();  // waits: queued functions run, the running one returns
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues fn; it runs after the functions queued before it.
  void Schedule(std::function<int()> fn);
  // Blocks until every queued function has returned.
  void WaitIdle();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<int()>> queue_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace uir
