// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waterfall_history.h"

#include <algorithm>

namespace screen {

// Keeps the latest sweeps in a ring of float rows with a parallel ring of time stamps. add()
// writes to the slot after head_, and readers count back from head_ by age, both modulo capacity_.
// One mutex guards the state: the public methods lock it, while those ending in Locked expect it
// held, because a std::mutex must not be locked twice by one thread. When the plan changes,
// clearForNewPlan() has to come before the new plan's first sweep, or add() drops that sweep.
WaterfallHistory::WaterfallHistory(int rows)
    : capacity_(std::clamp(rows, kMinRows, kMaxRows)), seconds_(capacity_, -1.0) {}

void WaterfallHistory::shapeLocked(unsigned points) {
  plan_.points = points;
  // Sized once per plan, so that adding a row never allocates.
  levels_.assign(static_cast<std::size_t>(capacity_) * points, 0.0f);
  std::fill(seconds_.begin(), seconds_.end(), -1.0);
  head_ = 0;
  rows_ = 0;
}

void WaterfallHistory::clearLocked(ClearReason reason) {
  rows_ = 0;
  head_ = 0;
  std::fill(seconds_.begin(), seconds_.end(), -1.0);
  // Row numbers noted under the old generation are refused by copyNumberedRow() from here on.
  ++generation_;
  lastClear_ = reason;
}

bool WaterfallHistory::add(const WaterfallPlan& plan, const WaterfallScale& scale,
                           std::span<const double> levels, double seconds) {
  if (levels.empty() || levels.size() > kMaxPoints || levels.size() != plan.points) return false;
  std::scoped_lock lock(mutex_);
  if (paused_) return false;
  if (!(plan == plan_)) {
    if (rows_ > 0) clearLocked(ClearReason::PlanChanged);
    // Stored even if this sweep is then dropped, so the next sweep of the same plan matches and is
    // kept.
    plan_ = plan;
    // A change no new plan announced (the filters) may have come in the
    // middle of this sweep: it starts the rows only if it was announced.
    if (!adoptNext_) return false;
  }
  adoptNext_ = false;
  // True for the first sweep and when the point count changes; a new plan with the same count
  // reuses the buffer.
  if (levels_.size() != static_cast<std::size_t>(capacity_) * plan.points) shapeLocked(plan.points);
  scale_ = scale;
  // With 200 slots, head 199 is followed by 0, which overwrites the oldest row once the ring is
  // full.
  head_ = rows_ == 0 ? 0 : (head_ + 1) % capacity_;
  float* row = levels_.data() + static_cast<std::size_t>(head_) * plan.points;
  const double toDbm = scale.unitOffset;
  // Rows are held in dBm whatever the unit: with a unitOffset of 107, a level of 47 is stored as
  // -60.
  for (std::size_t i = 0; i < levels.size(); ++i) row[i] = static_cast<float>(levels[i] - toDbm);
  seconds_[head_] = seconds;
  rows_ = std::min(rows_ + 1, capacity_);
  // Not reset by a clear, so the newest row's number is always added_ - 1.
  ++added_;
  return true;
}

void WaterfallHistory::clearForNewPlan() {
  std::scoped_lock lock(mutex_);
  if (rows_ > 0) clearLocked(ClearReason::PlanChanged);
  adoptNext_ = true;  // every sweep from now on was run with the new plan
}

void WaterfallHistory::clear(ClearReason reason) {
  std::scoped_lock lock(mutex_);
  clearLocked(reason);
}

void WaterfallHistory::setCapacity(int rows) {
  rows = std::clamp(rows, kMinRows, kMaxRows);
  std::scoped_lock lock(mutex_);
  if (rows == capacity_) return;
  // Keep the newest rows, oldest last, in the new ring.
  const int kept = std::min(rows_, rows);
  const std::size_t points = plan_.points;
  std::vector<float> levels(static_cast<std::size_t>(rows) * points);
  std::vector<double> seconds(rows, -1.0);
  for (int age = 0; age < kept; ++age) {
    const int from = (head_ - age + capacity_) % capacity_;
    // The kept rows are laid out from slot 0: of 50, the oldest lands in slot 0 and the newest in
    // 49, which becomes head_.
    const int to = (kept - 1 - age);
    std::copy_n(levels_.begin() + static_cast<std::ptrdiff_t>(from * points), points,
                levels.begin() + static_cast<std::ptrdiff_t>(to * points));
    seconds[to] = seconds_[from];
  }
  levels_ = std::move(levels);
  seconds_ = std::move(seconds);
  capacity_ = rows;
  head_ = kept > 0 ? kept - 1 : 0;
  rows_ = kept;
  // Advanced although rows survive, so readers must take a new status before asking by number.
  ++generation_;
  lastClear_ = ClearReason::HistoryLength;
}

int WaterfallHistory::capacity() const {
  std::scoped_lock lock(mutex_);
  return capacity_;
}

void WaterfallHistory::setPaused(bool paused) {
  std::scoped_lock lock(mutex_);
  paused_ = paused;
}

bool WaterfallHistory::paused() const {
  std::scoped_lock lock(mutex_);
  return paused_;
}

WaterfallHistory::Status WaterfallHistory::status() const {
  std::scoped_lock lock(mutex_);
  Status s;
  s.added = added_;
  s.generation = generation_;
  s.rows = rows_;
  s.capacity = capacity_;
  s.plan = plan_;
  s.scale = scale_;
  s.lastClear = lastClear_;
  s.newestSeconds = rows_ > 0 ? seconds_[head_] : 0.0;
  return s;
}

double WaterfallHistory::copyRow(int age, std::vector<float>& out) const {
  std::scoped_lock lock(mutex_);
  return copyLocked(age, out);
}

double WaterfallHistory::copyNumberedRow(std::uint64_t number, std::uint64_t generation,
                                         std::vector<float>& out) const {
  std::scoped_lock lock(mutex_);
  if (generation != generation_ || number >= added_) return -1.0;
  // With 10 rows added, number 7 has age 2; a row already overwritten gets an age of rows_ or more
  // and yields -1.
  const std::uint64_t age = added_ - 1 - number;
  return age < static_cast<std::uint64_t>(rows_) ? copyLocked(static_cast<int>(age), out) : -1.0;
}

double WaterfallHistory::copyLocked(int age, std::vector<float>& out) const {
  if (age < 0 || age >= rows_) return -1.0;
  // Adding capacity_ keeps the left side of % from going negative: head 5, age 10 and 200 slots
  // give slot 195.
  const int slot = (head_ - age + capacity_) % capacity_;
  const auto first = levels_.begin() + static_cast<std::ptrdiff_t>(slot) * plan_.points;
  out.assign(first, first + plan_.points);
  return seconds_[slot];
}

double WaterfallHistory::rowSeconds(int age) const {
  std::scoped_lock lock(mutex_);
  if (age < 0 || age >= rows_) return -1.0;
  return seconds_[(head_ - age + capacity_) % capacity_];
}

std::size_t WaterfallHistory::memoryBytes() const {
  std::scoped_lock lock(mutex_);
  return levels_.capacity() * sizeof(float) + seconds_.capacity() * sizeof(double);
}

}  // namespace screen
