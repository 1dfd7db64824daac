// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of sweep planning, free of any UI or bridge: from the
// operator's span, sweep time and centre frequency to the points, steps,
// first divider, axis scaling and the mode change the new plan needs.

#include "sweep/planning/plan_table.h"

namespace orv {

struct PlanRequest {
  int spanIndex = kKeepSteps;  // entry of the span control, or kKeepSteps
  unsigned Span = 0;           // MHz, 0 = zero span
  unsigned Sweep = 0;          // sweep-time index 0..5
  double Freq = 0.0;           // centre frequency, MHz
  int ScanEnCours = 0;         // acquisition mode in force
  StepTriple steps{};          // triple in force, kept with kKeepSteps
  unsigned Pas = 0;            // points per MHz in force, kept in zero span
};

// What the acquisition mode must do for the new plan; the first match wins.
enum class ModeChange {
  None,
  LeaveRamp,  // ramp in force, the plan is not a ramp plan: back to stepped
  Ramp,       // a ramp plan: the oscillator table is measured again
  QuasiPeak,  // quasi-peak in force: tune both synthesisers to the first point
};

struct SweepPlan {
  StepTriple steps{};
  double increment = 0.0;          // MHz, of the start, centre and stop controls
  int decimals = 0;                // of those controls and of the axis labels
  double Offset = 0.0;             // MHz of point 0
  int Divider = 0;                 // synthesiser 1 divider of point 0
  int OffsetPLL2 = 0;              // 10 kHz digit of the centre frequency
  unsigned NbFreq = 0;             // points
  unsigned Pas = 0;                // points per MHz; 0 until a non-zero span was planned
  bool axisLabelsVisible = false;  // hidden in zero span: the axis is time there
  ModeChange mode = ModeChange::None;
};

// Ramp plans sweep the oscillator in one go; only the widest spans at the
// shortest sweep times use it.
bool IsRampPlan(unsigned Span, unsigned Sweep);

// Quasi-peak measures one point at a time with a single pass.
inline constexpr StepTriple kQuasiPeakSteps{1, 10, 0};
inline constexpr int kQuasiPeakModeOffset = 10;
inline constexpr int kRampMode = 1;
inline constexpr int kSteppedMode = 2;

// Precondition: spanIndex is kKeepSteps or a span entry, Sweep below kSweepTimes,
// and the triple used (table or kept) has non-zero steps.
SweepPlan PlanSweep(const PlanRequest& request);

}  // namespace orv
