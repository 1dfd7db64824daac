// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/calcul_param.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "sweep/planning/tests/expected_plans.h"
#include "sweep/planning/tests/main_panel_fixture.h"

namespace orv {
namespace {

using testing::Frame;

class CalculParamTest : public testing::MainPanelTest {
 protected:
  // The name must be the one the panel gives MAIN_RBW's callback, because CalculParam finds the
  // function by that name.
  CalculParamTest() {
    // Stands in for the main panel's callback: records the re-commits.
    ui.Callbacks().Bind("Controle",
                        uir::CtrlCallback([this](int, int control, int event, void*, int, int) {
                          commits.push_back({control, event});
                          return 0;
                        }));
  }

  // CalculParam reads span, sweep and frequency from the settings, so they are stored first. The
  // span index is passed separately and nothing here checks that it matches the span.
  void Plan(unsigned span, unsigned sweep, double freq, int spanIndex) {
    in.settings.Span = span;
    in.settings.Sweep = sweep;
    in.settings.Freq = freq;
    CalculParam(ctx, spanIndex);
  }

  struct Commit {
    int control;
    int event;
  };
  // Gains an entry with each plan, so a test that counts commits has to plan once only.
  std::vector<Commit> commits;
};

TEST_F(CalculParamTest, EverySpanAndSweepTimeGivesTheTablePlan) {
  // No row's arithmetic yields 7 points per MHz, so finding 7 afterwards shows that the old value
  // was kept.
  constexpr unsigned kPasBefore = 7;
  for (const auto& e : testing::kExpectedPlans) {
    SCOPED_TRACE(::testing::Message() << "span index " << e.spanIndex << ", sweep " << e.sweep);
    // Set again for each row, because a ramp row leaves the mode at 1 and the next stepped row
    // would then start by leaving the ramp.
    in.flags.ScanEnCours = 2;
    in.plan.Pas = kPasBefore;
    Plan(kSpanByIndex[e.spanIndex], e.sweep, 500.0, e.spanIndex);

    EXPECT_EQ(in.plan.Pas1, e.Pas1);
    EXPECT_EQ(in.plan.Pas2, e.Pas2);
    EXPECT_EQ(in.plan.TDel, e.TDel);
    EXPECT_EQ(in.plan.NbFreq, e.NbFreq);
    EXPECT_EQ(in.plan.Pas, e.Pas == testing::kPasKept ? kPasBefore : e.Pas);
    for (const int control : {MAIN_START, MAIN_CENTER, MAIN_STOP}) {
      EXPECT_DOUBLE_EQ(Attribute<double>(control, uir::CtrlAttr::Increment), e.increment);
      EXPECT_EQ(Attribute<int>(control, uir::CtrlAttr::Precision), e.decimals);
    }
    EXPECT_EQ(XAxis().precision, e.decimals);
    EXPECT_EQ(in.flags.ScanEnCours, e.mode);
  }
}

TEST_F(CalculParamTest, CentreFrequencySetsFirstPointDividerFineDigitAndAxis) {
  in.flags.ScanEnCours = 2;
  Plan(10, 0, 100.03, 6);
  EXPECT_NEAR(in.plan.Offset, 95.03, 1e-9);
  // 1000 + 15750 - 50; the 0.03 MHz is cut off here and shows up as the fine digit 3.
  EXPECT_EQ(in.plan.Divider, 16700);
  EXPECT_EQ(in.plan.OffsetPLL2, 3);
  const uir::AxisState x = XAxis();
  EXPECT_NEAR(x.offset, 95.03, 1e-9);
  EXPECT_DOUBLE_EQ(x.gain, 1.0 / 10);
  EXPECT_TRUE(x.labelsVisible);
}

TEST_F(CalculParamTest, ZeroSpanHidesLabelsAndKeepsTheScale) {
  in.flags.ScanEnCours = 2;
  const double gainBefore = XAxis().gain;
  Plan(0, 3, 250.0, kZeroSpanIndex);
  EXPECT_EQ(in.plan.NbFreq, 500u);
  EXPECT_FALSE(XAxis().labelsVisible);
  EXPECT_DOUBLE_EQ(XAxis().gain, gainBefore);  // no span planned yet: nothing to scale by
  EXPECT_EQ(Attribute<int>(MAIN_CENTER, uir::CtrlAttr::Precision), 2);

  // The span is still zero, but the second decimal depends on the span index, which is now
  // kKeepSteps, so one decimal remains. The delay of 15 is the triple kept from the plan before.
  Plan(0, 3, 250.0, kKeepSteps);
  EXPECT_EQ(Attribute<int>(MAIN_CENTER, uir::CtrlAttr::Precision), 1);
  EXPECT_EQ(XAxis().precision, 1);
  EXPECT_EQ(in.plan.TDel, 15);

  // Steps 1 and 1 give 100 points per MHz, a scale the zero-span plan after it must keep.
  Plan(20, 5, 250.0, 5);
  Plan(0, 5, 250.0, kZeroSpanIndex);
  EXPECT_EQ(in.plan.Pas, 100u);
  EXPECT_DOUBLE_EQ(XAxis().gain, 0.01);
  EXPECT_FALSE(XAxis().labelsVisible);
}

TEST_F(CalculParamTest, FrequencyChangeBeforeAnyPlanTakesTheStepsOfTheSpanShown) {
  // Pas1 is still 0, so the index comes from this control: 200 MHz is entry 2, whose last triple
  // is 1, 5, 4. That makes 2000 * 10 / 5 + 1 = 4001 points.
  ui.SetCtrlVal(panel, MAIN_SPAN, 200);
  in.flags.ScanEnCours = 2;
  Plan(200, 5, 300.0, kKeepSteps);
  EXPECT_EQ(in.plan.Pas1, 1u);
  EXPECT_EQ(in.plan.Pas2, 5u);
  EXPECT_EQ(in.plan.NbFreq, 4001u);
}

TEST_F(CalculParamTest, LeavingTheRampStopsItAndReleasesTheRampControls) {
  in.flags.ScanEnCours = 1;
  in.module.MotFPGA[0] = 0x83;
  in.module.MotFPGA[2] = 0x0B;
  ui.SetCtrlAttribute(panel, MAIN_RAMPTIMER, uir::CtrlAttr::Enabled, 1);
  Plan(1000, 5, 500.0, 0);

  EXPECT_EQ(in.flags.ScanEnCours, 2);
  EXPECT_EQ(Attribute<int>(MAIN_RAMPTIMER, uir::CtrlAttr::Enabled), 0);
  // Register 0 goes out as 0x83 | 0x70 = 0xF3, register 2 as 0x0B & 0xF6 = 0x02. The ramp stop
  // comes first.
  EXPECT_EQ(Frames(), (std::vector<Frame>{{0xB2, 0xF3}, {0xB4, 0x02}}));
  EXPECT_EQ(in.module.MotFPGA[0], 0x83);  // the ramp stop is sent, not kept
  EXPECT_EQ(in.module.MotFPGA[2], 0x02);
}

TEST_F(CalculParamTest, RampPlanRecalibratesAndStartsTheTimerFromSteppedMode) {
  in.flags.ScanEnCours = 2;
  ui.SetCtrlAttribute(panel, MAIN_RAMPTIMER, uir::CtrlAttr::Enabled, 0);
  Plan(1000, 0, 500.0, 0);
  EXPECT_EQ(in.flags.ScanEnCours, 1);
  EXPECT_EQ(in.flags.Calib, 1);
  EXPECT_EQ(Attribute<int>(MAIN_RAMPTIMER, uir::CtrlAttr::Enabled), 1);
  EXPECT_TRUE(Frames().empty());

  // Before the acquisition runs, a ramp plan only asks for the calibration.
  in.flags.ScanEnCours = 0;
  // Cleared so that the 1 expected below can only come from the second plan.
  in.flags.Calib = 0;
  Plan(500, 1, 500.0, 1);
  EXPECT_EQ(in.flags.ScanEnCours, 0);
  EXPECT_EQ(in.flags.Calib, 1);
}

TEST_F(CalculParamTest, QuasiPeakTunesBothSynthesisersToTheFirstPoint) {
  // Any mode above 10 counts as quasi-peak. The fixed triple then replaces the table's 1, 5, 15
  // for this span and sweep, which would have given 2001 points instead of 1001.
  in.flags.ScanEnCours = 12;
  in.flags.indexQPeak = 40;
  Plan(100, 5, 150.0, 3);
  EXPECT_EQ(in.plan.Pas1, 1u);
  EXPECT_EQ(in.plan.Pas2, 10u);
  EXPECT_EQ(in.plan.TDel, 0);
  EXPECT_EQ(in.plan.NbFreq, 1001u);
  EXPECT_EQ(in.plan.Pas, 10u);
  // Divider of 100 MHz: 1000 + 15750 = 16750 = 0x416E.
  EXPECT_EQ(Frames(), (std::vector<Frame>{{0xC0, 0x41, 0x6E}, {0xC6, 0x7B, 0xD0}}));
  EXPECT_EQ(in.flags.indexQPeak, 0);
  EXPECT_EQ(in.flags.ScanEnCours, 12);
}

TEST_F(CalculParamTest, EveryPlanClearsTheTraceAndRechecksTheBandwidth) {
  in.flags.ScanEnCours = 2;
  const double y[] = {1.0, 2.0};
  // Draws a plot first, so that the empty graph below is the plan's doing.
  ui.PlotY(panel, MAIN_GRAPH, y, 0, 0, 0, 1, 0xFF0000);
  Plan(50, 2, 300.0, 4);
  EXPECT_EQ(in.flags.NewTrace, 1);
  EXPECT_EQ(in.flags.RAZMoy, 1);
  EXPECT_TRUE(ui.Read([&](const uir::Model& m) {
    return m.panels.at(panel).controls.at(MAIN_GRAPH).graph.plots.empty();
  }));
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].control, MAIN_RBW);
  EXPECT_EQ(commits[0].event, uir::EVENT_COMMIT);
}

TEST_F(CalculParamTest, PlanChangesOnlyWhileTheAcquisitionDoesNotHoldThePlan) {
  in.flags.ScanEnCours = 2;
  Plan(100, 3, 300.0, 3);
  // Cleared after the first plan, so the flag shows whether the second one has taken effect.
  in.flags.NewTrace = 0;
  std::atomic<bool> done{false};
  // Held by this thread, so the planner has to stop in PutPlanInForce before it writes NewTrace or
  // any plan field.
  std::unique_lock held(in.flags.planLock);
  std::thread planner([&] {
    Plan(10, 3, 300.0, 6);
    done = true;
  });
  // Gives the planner time to reach the lock. The plan can be read below without a race, since its
  // writer needs the lock held here.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  EXPECT_EQ(in.flags.NewTrace, 0);
  EXPECT_EQ(in.plan.NbFreq, 1001u);
  // Must come before the join: the planner cannot finish while the lock is held, and the two
  // threads would wait for each other.
  held.unlock();
  planner.join();
  EXPECT_EQ(in.flags.NewTrace, 1);
  // Span 10 at sweep 3 uses steps 1 and 2: 100 * 10 / 2 + 1 = 501.
  EXPECT_EQ(in.plan.NbFreq, 501u);
}

}  // namespace
}  // namespace orv
