// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: thread pools, delays, the elapsed-time counter and the date.

#include <ctime>

#include "platform/uir/desktop_open.h"
#include "platform/uir/runtime.h"
#include "platform/uir/thread_pool.h"

namespace uir {

// The requested number of threads is ignored. Handles count upwards and are not given out again
// after a discard.
int Runtime::CmtNewThreadPool(int, int& poolHandle) {
  std::lock_guard lock(poolsMutex_);
  poolHandle = nextPoolHandle_++;
  pools_.emplace(poolHandle, std::make_unique<ThreadPool>());
  return 0;
}

int Runtime::CmtScheduleThreadPoolFunction(int poolHandle, std::function<int()> fn) {
  std::lock_guard lock(poolsMutex_);
  auto it = pools_.find(poolHandle);
  if (it == pools_.end()) return UIE_BAD_POOL;
  // Scheduling happens under poolsMutex_, so the pool cannot be discarded between the lookup and
  // the call.
  it->second->Schedule(std::move(fn));
  return 0;
}

int Runtime::CmtSetThreadPoolAttribute(int poolHandle, int, int) {
  std::lock_guard lock(poolsMutex_);
  // The attribute and its value are ignored; the call only tells whether the handle is live.
  return pools_.contains(poolHandle) ? 0 : UIE_BAD_POOL;
}

int Runtime::CmtDiscardThreadPool(int poolHandle) {
  std::unique_ptr<ThreadPool> pool;
  {
    std::lock_guard lock(poolsMutex_);
    auto it = pools_.find(poolHandle);
    if (it == pools_.end()) return UIE_BAD_POOL;
    // The pool leaves the map under the lock but is destroyed outside it. Joining with poolsMutex_
    // held would deadlock if a running function called one of these pool methods.
    pool = std::move(it->second);
    pools_.erase(it);
  }
  pool.reset();  // joins the worker once its functions have returned
  return 0;
}

void Runtime::SetSleeper(std::function<void(double seconds)> sleeper) {
  std::lock_guard lock(mutex_);
  sleeper_ = std::move(sleeper);
}

void Runtime::SetDocumentOpener(std::function<bool(const std::string& target)> opener) {
  std::lock_guard lock(mutex_);
  documentOpener_ = std::move(opener);
}

bool Runtime::OpenDocument(const std::string& target) {
  std::function<bool(const std::string&)> opener;
  {
    std::lock_guard lock(mutex_);
    // Copied so that the opener runs without the lock and may take its time or call back into the
    // runtime.
    opener = documentOpener_;
  }
  return opener ? opener(target) : OpenWithDesktop(target);
}

void Runtime::SetWallClock(std::function<std::chrono::system_clock::time_point()> clock) {
  std::lock_guard lock(mutex_);
  wallClock_ = std::move(clock);
}

void Runtime::Delay(double seconds) {
  std::unique_lock lock(mutex_);
  // The sleep runs on a copy with mutex_ released, otherwise a delay would stall each thread that
  // needs the model. The sleeper must not be empty, as there is no fallback here.
  auto sleeper = sleeper_;
  lock.unlock();
  sleeper(seconds);
}

double Runtime::Timer() const {
  // The steady clock keeps elapsed time unaffected when the system's date or time is changed.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

namespace {

std::tm Local(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  // localtime_r fills the caller's structure, so threads do not share the static buffer that
  // localtime uses.
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

void Runtime::GetSystemDate(int& month, int& day, int& year) const {
  std::unique_lock lock(mutex_);
  const auto now = wallClock_();
  lock.unlock();
  const std::tm t = Local(now);
  // tm_mon counts from 0 and tm_year from 1900: January 2024 arrives as 0 and 124 and leaves as 1
  // and 2024.
  month = t.tm_mon + 1;
  day = t.tm_mday;
  year = t.tm_year + 1900;
}

void Runtime::GetSystemTime(int& hours, int& minutes, int& seconds) const {
  std::unique_lock lock(mutex_);
  const auto now = wallClock_();
  lock.unlock();
  const std::tm t = Local(now);
  hours = t.tm_hour;
  minutes = t.tm_min;
  seconds = t.tm_sec;
}

}  // namespace uir
