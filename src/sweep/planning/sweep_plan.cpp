// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/sweep_plan.h"

namespace orv {

namespace {

// Synthesiser 1 counts 100 kHz with this divider at 0 MHz.
constexpr int kDividerAtZeroMHz = 15750;
constexpr unsigned kZeroSpanPoints = 500;

// The order matters: quasi-peak overrides both the kept triple and the table, and kKeepSteps,
// being -1, must be caught before it is used as a table index.
StepTriple ChooseSteps(const PlanRequest& r) {
  if (r.ScanEnCours > kQuasiPeakModeOffset) return kQuasiPeakSteps;
  if (r.spanIndex == kKeepSteps) return r.steps;
  return kPlanTable[r.spanIndex][r.Sweep];
}

ModeChange ChooseModeChange(const PlanRequest& r) {
  const bool ramp = IsRampPlan(r.Span, r.Sweep);
  if (!ramp && r.ScanEnCours == kRampMode) return ModeChange::LeaveRamp;
  // Tested before quasi-peak, so a ramp plan gives Ramp even when ScanEnCours is above 10.
  if (ramp) return ModeChange::Ramp;
  if (r.ScanEnCours > kQuasiPeakModeOffset) return ModeChange::QuasiPeak;
  return ModeChange::None;
}

}  // namespace

bool IsRampPlan(unsigned Span, unsigned Sweep) {
  return (Span == 1000 && Sweep < 3) || (Span == 500 && Sweep < 2);
}

SweepPlan PlanSweep(const PlanRequest& r) {
  SweepPlan p;
  p.steps = ChooseSteps(r);
  p.increment = p.steps.Pas1 != 1 ? 1.0 : 0.1;
  p.decimals = (p.steps.Pas2 == 1 || r.spanIndex == kZeroSpanIndex) ? 2 : 1;
  p.Offset = r.Freq - 0.5 * r.Span;
  // The cast drops the 10 kHz digit, which OffsetPLL2 carries instead. At 433.92 MHz with a 10 MHz
  // span: 4339 + 15750 - 50 = 20039, and the digit is 2.
  p.Divider = static_cast<int>(10.0 * r.Freq) + kDividerAtZeroMHz - 5 * static_cast<int>(r.Span);
  p.OffsetPLL2 = static_cast<int>(100.0 * r.Freq + 0.5) % 10;

  // Zero span leaves this value alone, so the last scale survives it.
  p.Pas = r.Pas;
  p.axisLabelsVisible = r.Span != 0;
  const unsigned pas1 = p.steps.Pas1;
  const unsigned pas2 = p.steps.Pas2;
  if (r.Span == 0) {
    p.NbFreq = kZeroSpanPoints;
  } else if (IsRampPlan(r.Span, r.Sweep)) {
    // The ramp always reads one point per MHz; its sweep has Span + 1 points.
    p.NbFreq = r.Span + 1;
    p.Pas = 1;
  } else if (pas2 == 10) {
    p.NbFreq = (10 * r.Span) / pas1 + 1;
    p.Pas = 10 / pas1;
  } else {
    // Span 10 with steps 1 and 5 gives 100 * 10 / 5 + 1 = 201 points, 20 per MHz.
    p.NbFreq = ((10 * r.Span) / pas1) * 10 / pas2 + 1;
    p.Pas = 100 / pas2;
  }
  p.mode = ChooseModeChange(r);
  return p;
}

}  // namespace orv
