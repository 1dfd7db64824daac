// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/scan_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace orv::emc {
namespace {

// Spans of the instrument whose plan at the given sweep time steps by 50 kHz
// (20 points per MHz); the narrowest that covers the range is used, so a
// narrow range is not swept for longer than it needs.
struct SpanChoice {
  unsigned span;
  int sweepIndex;
};
constexpr std::array<SpanChoice, 4> kChoices{{{10, 2}, {20, 2}, {50, 4}, {100, 4}}};
constexpr double kStepMHz = 0.05;

}  // namespace

std::variant<std::vector<SubSpan>, std::string> PlanSubSpans(double fromMHz, double toMHz) {
  if (!(fromMHz >= kInstrumentMinMHz) || !(toMHz <= kInstrumentMaxMHz)) {
    return fmt::format("the range {}–{} MHz leaves the instrument's 0–1000 MHz", fromMHz, toMHz);
  }
  if (!(toMHz > fromMHz)) return fmt::format("the range {}–{} MHz is empty", fromMHz, toMHz);
  const double width = toMHz - fromMHz;
  SpanChoice choice = kChoices.back();
  for (const SpanChoice& c : kChoices) {
    if (width <= c.span) {
      choice = c;
      break;
    }
  }
  const int count = static_cast<int>(std::ceil(width / choice.span - 1e-9));
  std::vector<SubSpan> spans;
  for (int j = 0; j < count; ++j) {
    const double half = 0.5 * choice.span;
    double center = fromMHz + j * static_cast<double>(choice.span) + half;
    // The instrument keeps a span inside 0 to 1000 MHz: the last one moves in
    // and overlaps its neighbour instead.
    center = std::clamp(center, kInstrumentMinMHz + half, kInstrumentMaxMHz - half);
    // Centres on the synthesisers' 10 kHz grid.
    center = std::round(center * 100.0) / 100.0;
    spans.push_back({choice.span, choice.sweepIndex, center, kStepMHz,
                     static_cast<int>(std::lround(choice.span / kStepMHz)) + 1});
  }
  return spans;
}

}  // namespace orv::emc
