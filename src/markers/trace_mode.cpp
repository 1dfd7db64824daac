// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/trace_mode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace orv::markers {
namespace {

// Translates mode names through one table and folds sweeps into the trace on display. The mode,
// the sweep count and the shown levels form one state: a restart empties the levels and zeroes the
// count together, and the next sweep then becomes the starting trace that later ones are combined
// with.
struct ModeName {
  TraceMode mode;
  std::string_view shortForm;
  std::string_view longForm;
};

constexpr std::array<ModeName, 5> kNames{{
    {TraceMode::Write, "WRIT", "WRITE"},
    {TraceMode::MaxHold, "MAXH", "MAXHOLD"},
    {TraceMode::MinHold, "MINH", "MINHOLD"},
    {TraceMode::Average, "AVER", "AVERAGE"},
    {TraceMode::View, "VIEW", "VIEW"},
}};

}  // namespace

std::optional<TraceMode> traceModeFromName(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const ModeName& n : kNames) {
    if (upper == n.shortForm || upper == n.longForm) return n.mode;
  }
  return std::nullopt;
}

std::string_view traceModeName(TraceMode mode) {
  for (const ModeName& n : kNames) {
    if (n.mode == mode) return n.shortForm;
  }
  // A value outside the table reads as Write, the first entry.
  return kNames.front().shortForm;
}

void TraceModeState::setMode(TraceMode mode) {
  // Freezing keeps what is shown; every other change starts afresh.
  if (mode != TraceMode::View) restart();
  mode_ = mode;
}

void TraceModeState::restart() {
  count_ = 0;
  shown_.clear();
}

// The returned span points into shown_, so copy it before the next call that changes the state.
std::span<const double> TraceModeState::apply(std::span<const double> sweep) {
  if (shown_.size() != sweep.size()) restart();
  if (count_ == 0 || mode_ == TraceMode::Write) {
    if (mode_ != TraceMode::View || shown_.empty()) shown_.assign(sweep.begin(), sweep.end());
    count_ = 1;
    return shown_;
  }
  switch (mode_) {
    case TraceMode::MaxHold:
      for (std::size_t i = 0; i < sweep.size(); ++i) shown_[i] = std::max(shown_[i], sweep[i]);
      break;
    case TraceMode::MinHold:
      for (std::size_t i = 0; i < sweep.size(); ++i) shown_[i] = std::min(shown_[i], sweep[i]);
      break;
    case TraceMode::Average: {
      // The running mean of the first sweeps, then an exponential average
      // over the count, as bench analysers average traces in dB.
      const double weight = 1.0 / std::min(count_ + 1, std::max(averageCount_, 1));
      // With a count of 10, the second sweep weighs 1/2: -80 held and -70 new give -75. From the
      // tenth sweep on the weight stays 1/10.
      for (std::size_t i = 0; i < sweep.size(); ++i) shown_[i] += weight * (sweep[i] - shown_[i]);
      break;
    }
    case TraceMode::Write:
    case TraceMode::View:
      // View leaves before the count is raised, so sweepsHeld does not grow while the trace is
      // frozen.
      return shown_;
  }
  ++count_;
  return shown_;
}

}  // namespace orv::markers
