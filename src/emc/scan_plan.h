// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the preview covers a frequency range: sub-spans whose sweep plan steps
// by at most half the 120 kHz resolution bandwidth, each one instrument
// sweep (span, centre, sweep time), side by side from the range's start.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orv::emc {

// The instrument's range and the narrowest gap the scan accepts.
inline constexpr double kInstrumentMinMHz = 0.0;
inline constexpr double kInstrumentMaxMHz = 1000.0;
// Half the 120 kHz resolution bandwidth: the coarsest preview step allowed.
inline constexpr double kMaxPreviewStepMHz = 0.06;

struct SubSpan {
  unsigned spanMHz = 100;
  int sweepIndex = 4;        // MAIN_SWEEP value: 2 = 100 ms, 4 = 500 ms
  double centerMHz = 0.0;
  double stepMHz = 0.05;     // the plan's step at this span and sweep time
  int points = 2001;
  double StartMHz() const { return centerMHz - 0.5 * spanMHz; }
  double StopMHz() const { return centerMHz + 0.5 * spanMHz; }
};

// Sub-spans covering [fromMHz, toMHz] inside 0 to 1000 MHz; the error says
// why a range cannot be scanned.
std::variant<std::vector<SubSpan>, std::string> PlanSubSpans(double fromMHz, double toMHz);

}  // namespace orv::emc
