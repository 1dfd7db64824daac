// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/sweep_plan.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Checks the sweep planner as a plain function: a request goes in, and the plan that comes back is
// compared field by field. The cases cover the first frequency and its divider, the number of
// points, zero span, kept steps, quasi-peak and the mode change. Two of them use kKeepSteps, where
// the steps come from the request.
TEST(SweepPlan, CentreFrequencyGivesFirstPointDividerAndFineDigit) {
  PlanRequest r;
  r.spanIndex = 6;  // 10 MHz
  r.Span = 10;
  r.Sweep = 0;
  r.Freq = 100.03;
  r.ScanEnCours = 2;
  const SweepPlan p = PlanSweep(r);
  EXPECT_NEAR(p.Offset, 95.03, 1e-9);
  // The sweep starts at 100.03 - 10 / 2 = 95.03 MHz. That is 950 whole tenths, and 950 + 15750 =
  // 16700; the 0.03 MHz left over becomes the fine digit 3.
  EXPECT_EQ(p.Divider, 16700);
  EXPECT_EQ(p.OffsetPLL2, 3);
}

TEST(SweepPlan, FineDigitRoundsToTheNearestTenKilohertz) {
  PlanRequest r{.spanIndex = 9, .Span = 1, .Sweep = 0, .Freq = 433.926, .ScanEnCours = 2};
  // The start is 433.426 MHz: 0.026 MHz above the last tenth is 2.6 steps of 10 kHz, rounded to 3.
  // With 433.924 it is 2.4, rounded to 2.
  EXPECT_EQ(PlanSweep(r).OffsetPLL2, 3);
  r.Freq = 433.924;
  EXPECT_EQ(PlanSweep(r).OffsetPLL2, 2);
}

TEST(SweepPlan, ZeroSpanKeepsPointsPerMHzAndHidesTheAxisLabels) {
  PlanRequest r{.spanIndex = kZeroSpanIndex,
                .Span = 0,
                .Sweep = 2,
                .Freq = 250.0,
                .ScanEnCours = 2,
                .steps = {},
                .Pas = 20};
  SweepPlan p = PlanSweep(r);
  EXPECT_EQ(p.NbFreq, 500u);
  EXPECT_EQ(p.Pas, 20u);
  EXPECT_FALSE(p.axisLabelsVisible);
  EXPECT_EQ(p.decimals, 2);
  EXPECT_EQ(p.Divider, 2500 + 15750);

  // Re-planned for a frequency change only, the same zero span shows 1 decimal.
  r.spanIndex = kKeepSteps;
  // The first plan's steps go back in, because kKeepSteps takes them from the request.
  r.steps = p.steps;
  p = PlanSweep(r);
  EXPECT_EQ(p.decimals, 1);
  EXPECT_EQ(p.steps, (StepTriple{1, 10, 8}));
}

TEST(SweepPlan, KeepingTheStepsReusesTheTripleInForce) {
  PlanRequest r{.spanIndex = kKeepSteps,
                .Span = 200,
                .Sweep = 0,
                .Freq = 300.0,
                .ScanEnCours = 2,
                .steps = {1, 5, 4},
                .Pas = 0};
  const SweepPlan p = PlanSweep(r);
  EXPECT_EQ(p.steps, (StepTriple{1, 5, 4}));
  // 200 MHz at 20 points per MHz, plus the end point, gives 4001.
  EXPECT_EQ(p.NbFreq, 4001u);
  EXPECT_EQ(p.Pas, 20u);
}

TEST(SweepPlan, QuasiPeakMeasuresOnePassAtTenPointsPerMHz) {
  PlanRequest r{.spanIndex = 3, .Span = 100, .Sweep = 5, .Freq = 150.0, .ScanEnCours = 12};
  const SweepPlan p = PlanSweep(r);
  EXPECT_EQ(p.steps, kQuasiPeakSteps);
  EXPECT_EQ(p.NbFreq, 1001u);
  EXPECT_EQ(p.Pas, 10u);
  EXPECT_EQ(p.mode, ModeChange::QuasiPeak);
  // The start is 150 - 100 / 2 = 100 MHz, so half the span takes 500 tenths off the centre's 1500.
  EXPECT_EQ(p.Divider, 1500 + 15750 - 500);
}

TEST(SweepPlan, ModeChangeFollowsTheModeInForce) {
  struct Case {
    unsigned span, sweep;
    int scan;
    ModeChange expected;
  };
  // Ramp is expected whatever the earlier scan state, LeaveRamp only from state 1. At 500 MHz the
  // change falls between sweep indices 1 and 2.
  const Case cases[] = {
      {1000, 5, 1, ModeChange::LeaveRamp}, {1000, 0, 2, ModeChange::Ramp},
      {1000, 0, 1, ModeChange::Ramp},      {1000, 0, 0, ModeChange::Ramp},
      {500, 1, 2, ModeChange::Ramp},       {500, 2, 1, ModeChange::LeaveRamp},
      {500, 2, 2, ModeChange::None},       {100, 0, 11, ModeChange::QuasiPeak},
      {100, 0, 0, ModeChange::None},
  };
  for (const auto& c : cases) {
    // Spans other than 1000 and 500 get index 3, so a new case with another span needs its own
    // branch here.
    PlanRequest r{.spanIndex = c.span == 1000  ? 0
                               : c.span == 500 ? 1
                                               : 3,
                  .Span = c.span,
                  .Sweep = c.sweep,
                  .Freq = 500.0,
                  .ScanEnCours = c.scan};
    EXPECT_EQ(PlanSweep(r).mode, c.expected) << c.span << " " << c.sweep << " " << c.scan;
  }
}

}  // namespace
}  // namespace orv
