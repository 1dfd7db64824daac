// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sweeps the waterfall shows: one row per completed sweep, newest first,
// in a ring of fixed size. The acquisition thread adds rows; the window reads
// them on the UI thread. Qt-free, so the rules can be tested headless.

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace screen {

// What makes two sweeps comparable. A row of another plan never shares the
// history with rows of this one.
struct WaterfallPlan {
  double offset = 0.0;  // MHz of point 0
  unsigned pas = 0;     // points per MHz
  unsigned points = 0;  // points per row
  unsigned span = 0;    // MHz, 0 for zero span
  unsigned sweepIndex = 0;
  int rbw = 0;
  int vbw = 0;
  int mode = 0;  // 1 ramp, 2 stepped, above 10 quasi-peak
  bool operator==(const WaterfallPlan&) const = default;
};

// The colour map's range: the graph's level axis at the time of the sweep.
struct WaterfallScale {
  double bottom = -100.0;  // in the unit in force
  double top = 0.0;
  double unitOffset = 0.0;  // level in the unit = dBm + unitOffset
  std::string unit = "dBm";
  bool operator==(const WaterfallScale&) const = default;
};

enum class ClearReason { None, PlanChanged, Operator, HistoryLength };

class WaterfallHistory {
 public:
  static constexpr int kDefaultRows = 200;
  static constexpr int kMinRows = 10;
  static constexpr int kMaxRows = 1000;
  static constexpr unsigned kMaxPoints = 5010;

  explicit WaterfallHistory(int rows = kDefaultRows);

  // Acquisition thread: one completed sweep of `plan`, levels in the unit of
  // `scale`, taken at `seconds` (any steady clock). A sweep of a plan other
  // than the rows' clears them; it becomes the first row only when the new
  // plan was announced by clearForNewPlan (or for the very first sweep),
  // since an unannounced change may have happened during it. Returns false
  // when the sweep was not kept: paused, dropped, no points or too many.
  bool add(const WaterfallPlan& plan, const WaterfallScale& scale, std::span<const double> levels,
           double seconds);
  // A new plan was put in force: no sweep of the old one may stay, and the
  // sweeps that follow are of the new one.
  void clearForNewPlan();
  void clear(ClearReason reason);

  // UI thread. The length is kept within kMinRows..kMaxRows; the newest rows stay.
  void setCapacity(int rows);
  int capacity() const;
  void setPaused(bool paused);
  bool paused() const;

  struct Status {
    std::uint64_t added = 0;       // rows added since the history was made
    std::uint64_t generation = 0;  // advanced by every clear
    int rows = 0;                  // rows held now
    int capacity = 0;              // rows it can hold
    WaterfallPlan plan;
    WaterfallScale scale;
    ClearReason lastClear = ClearReason::None;
    double newestSeconds = 0.0;
  };
  Status status() const;

  // Row `age` (0 the newest) in dBm into `out` (resized to the row's
  // points); returns its time stamp, or a negative value when there is no such row.
  double copyRow(int age, std::vector<float>& out) const;
  // The same for the row added as number `number` (0 the first ever) in
  // clear generation `generation`: a reader that noted both in a status
  // gets that very row even while newer ones arrive.
  double copyNumberedRow(std::uint64_t number, std::uint64_t generation,
                         std::vector<float>& out) const;
  // Time stamp of row `age`, negative when there is none.
  double rowSeconds(int age) const;
  // Bytes the history holds for its rows.
  std::size_t memoryBytes() const;

 private:
  void clearLocked(ClearReason reason);
  double copyLocked(int age, std::vector<float>& out) const;
  void shapeLocked(unsigned points);

  mutable std::mutex mutex_;
  int capacity_;
  bool paused_ = false;
  bool adoptNext_ = true;
  std::vector<float> levels_;  // capacity_ rows of plan_.points, ring
  std::vector<double> seconds_;
  int head_ = 0;  // slot of the newest row
  int rows_ = 0;
  std::uint64_t added_ = 0;
  std::uint64_t generation_ = 0;
  ClearReason lastClear_ = ClearReason::None;
  WaterfallPlan plan_;
  WaterfallScale scale_;
};

}  // namespace screen
