// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live trace's modes as on a bench analyser: each sweep written as it
// comes, the highest or lowest level each point has had, the average of the
// sweeps, or the trace frozen as it stands.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orv::markers {

enum class TraceMode { Write, MaxHold, MinHold, Average, View };

// SCPI's names (WRITe, MAXHold, MINHold, AVERage, VIEW), long or short form,
// any case.
std::optional<TraceMode> traceModeFromName(std::string_view name);
std::string_view traceModeName(TraceMode mode);  // short form, upper case

class TraceModeState {
 public:
  explicit TraceModeState(int averageCount = 10) : averageCount_(averageCount) {}

  // A new mode, or a new plan: what is held starts again from the next sweep.
  void setMode(TraceMode mode);
  void restart();
  TraceMode mode() const { return mode_; }

  // Folds one whole sweep in and returns the trace to show. View keeps the
  // trace it had (the sweep itself while it has none); a sweep of another
  // length starts again.
  std::span<const double> apply(std::span<const double> sweep);
  int sweepsHeld() const { return count_; }

 private:
  TraceMode mode_ = TraceMode::Write;
  int averageCount_;
  int count_ = 0;
  std::vector<double> shown_;
};

}  // namespace orv::markers
