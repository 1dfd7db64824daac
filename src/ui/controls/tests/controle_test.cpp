// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/controle.h"

#include <gtest/gtest.h>

#include <vector>

#include "sweep/planning/callback_replay.h"
#include "sweep/planning/tests/main_panel_fixture.h"
#include "ui/controls/control_rules.h"

namespace orv {
namespace {

using testing::Frame;

// The main panel wired as the program wires it, with a module that comes up
// when asked and an acquisition start that only records itself.
class ControleTest : public testing::MainPanelTest {
 protected:
  // Controle is bound through a wrapper that counts nesting, so a commit replayed by the re-plan
  // is counted like one made by a test.
  ControleTest() {
    ControlServices services;
    // Reads moduleUp at each call, so a test can let the module appear between two commits.
    services.Init_Controller = [this](Context&) {
      ++initControllerCalls;
      return moduleUp ? 1 : 0;
    };
    services.InitSpan = [this](Context& c) {
      // The wrapper has already counted the running call: a start from an outermost commit records
      // 1, one from a nested commit 2.
      initSpanDepths.push_back(depth);
      // Any non-zero mode keeps the outer Controle from starting a second acquisition; 2 is also
      // neither the ramp (1) nor quasi-peak (above 10).
      c.in.flags.ScanEnCours = 2;
    };
    ui.Callbacks().Bind(
        "Controle", uir::CtrlCallback([this, services](int p, int control, int event, void* data,
                                                       int d1, int d2) {
          ++depth;
          const int r = Controle(ctx, services, p, control, event, data, d1, d2);
          --depth;
          return r;
        }));
    // Records the item instead of acting on it, so a test can list the requests to switch the
    // memory trace off.
    ui.Callbacks().Bind("MenuOption", uir::MenuCallback([this](int, int item, void*, int) {
                          menuItems.push_back(item);
                        }));
  }

  // Controle reads the value from the panel, not from the event, so Choose and Enter must set the
  // control before they commit.
  void Commit(int control) { CallCtrlCallback(ui, panel, control, uir::EVENT_COMMIT); }
  void Choose(int control, int value) {
    ui.SetCtrlVal(panel, control, value);
    Commit(control);
  }
  void Enter(int control, double value) {
    ui.SetCtrlVal(panel, control, value);
    Commit(control);
  }
  // The module is up and the acquisition runs, at the given span.
  void Started(int span) {
    Choose(MAIN_SPAN, span);
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_EQ(in.flags.ScanEnCours, 2);
  }
  void ExpectFrequencies(double start, double centre, double stop) {
    EXPECT_NEAR(Value(MAIN_START), start, 1e-9);
    EXPECT_NEAR(Value(MAIN_CENTER), centre, 1e-9);
    EXPECT_NEAR(Value(MAIN_STOP), stop, 1e-9);
    // settings.Freq holds the centre, whichever of the three frequencies was entered.
    EXPECT_NEAR(in.settings.Freq, centre, 1e-9);
  }

  bool moduleUp = true;
  int initControllerCalls = 0;
  int depth = 0;
  std::vector<int> initSpanDepths;  // Controle nesting at each acquisition start
  std::vector<int> menuItems;
};

TEST_F(ControleTest, FirstCommitBringsTheModuleUpAndStartsOneAcquisition) {
  Commit(MAIN_SPAN);
  // Nested commits ask for the module too, so the number of calls is not pinned to one.
  EXPECT_GE(initControllerCalls, 1);
  // The re-plan's bandwidth commit, nested in the span commit, started it.
  EXPECT_EQ(initSpanDepths, (std::vector<int>{2}));
  EXPECT_EQ(in.flags.ScanEnCours, 2);

  // The mode is already 2, so neither these commits nor any nested in them start another
  // acquisition.
  Choose(MAIN_SWEEP, 5);
  Commit(MAIN_RBW);
  EXPECT_EQ(initSpanDepths.size(), 1u);
}

TEST_F(ControleTest, WithoutAModuleNothingIsAppliedUntilItAnswers) {
  moduleUp = false;
  Choose(MAIN_SPAN, 100);
  // A result of 0 from Init_Controller ends Controle before OnSpan, so settings, plan and link all
  // stay untouched.
  EXPECT_EQ(in.settings.Span, 0u);
  EXPECT_EQ(in.plan.NbFreq, 0u);
  EXPECT_TRUE(Frames().empty());
  EXPECT_TRUE(initSpanDepths.empty());
  EXPECT_EQ(IntValue(MAIN_SPAN), 100);  // the operator's choice stays shown

  moduleUp = true;
  Commit(MAIN_SPAN);
  EXPECT_EQ(in.settings.Span, 100u);
  EXPECT_EQ(initSpanDepths.size(), 1u);
}

TEST_F(ControleTest, WidestSpanAlwaysCentresAt500) {
  Started(100);
  Enter(MAIN_START, 250.0);
  EXPECT_EQ(in.settings.RepFreq, 1);
  // The start is the kept frequency, but its maximum drops to 1000 - 1000 = 0: 250 is pulled down
  // to 0 and the centre follows as 0 + 500.
  Choose(MAIN_SPAN, 1000);
  ExpectFrequencies(0.0, 500.0, 1000.0);
  EXPECT_EQ(in.settings.Span, 1000u);
  // Each frequency or span change switches the memory trace off.
  EXPECT_EQ(menuItems, (std::vector<int>{MAINMENU_OPTIONS_MEMOFF, MAINMENU_OPTIONS_MEMOFF,
                                         MAINMENU_OPTIONS_MEMOFF}));
}

TEST_F(ControleTest, ZeroSpanMakesTheThreeFrequenciesEqual) {
  Started(10);
  Enter(MAIN_CENTER, 123.4);
  ExpectFrequencies(118.4, 123.4, 128.4);
  Choose(MAIN_SPAN, 0);
  ExpectFrequencies(123.4, 123.4, 123.4);
  // With half the span at 0, the centre's limits open to the whole range, 0 to 1000 - 0.
  EXPECT_DOUBLE_EQ(Attribute<double>(MAIN_CENTER, uir::CtrlAttr::MinValue), 0.0);
  EXPECT_DOUBLE_EQ(Attribute<double>(MAIN_CENTER, uir::CtrlAttr::MaxValue), 1000.0);
  EXPECT_EQ(in.plan.NbFreq, 500u);
}

TEST_F(ControleTest, SpanChangesKeepTheFrequencyEnteredLastWithinItsLimit) {
  Started(10);
  Enter(MAIN_START, 100.0);
  ExpectFrequencies(100.0, 105.0, 110.0);
  Choose(MAIN_SPAN, 50);
  ExpectFrequencies(100.0, 125.0, 150.0);
  // Allowed at span 50, where the maximum is 950; the wider span below lowers that limit, and the
  // start moves with it before the other two are derived.
  Enter(MAIN_START, 900.0);
  Choose(MAIN_SPAN, 200);  // the start may reach 800 at most
  ExpectFrequencies(800.0, 900.0, 1000.0);

  Choose(MAIN_SPAN, 10);
  // The stop now becomes the kept frequency, so later spans count back from it: at span 20 the
  // start is 50 - 20 = 30.
  Enter(MAIN_STOP, 50.0);
  ExpectFrequencies(40.0, 45.0, 50.0);
  Choose(MAIN_SPAN, 20);
  ExpectFrequencies(30.0, 40.0, 50.0);
  Choose(MAIN_SPAN, 100);  // the stop is at least the span
  ExpectFrequencies(0.0, 50.0, 100.0);
  EXPECT_EQ(in.settings.RepFreq, 2);
}

TEST_F(ControleTest, CentreEntryMovesStartAndStopByHalfTheSpan) {
  Started(1);
  Enter(MAIN_CENTER, 433.92);
  ExpectFrequencies(433.42, 433.92, 434.42);
  // 4339 is the centre in 100 kHz units with the fraction dropped, and 5 is half of the 1 MHz
  // span: 4339 - 5 = 4334.
  EXPECT_EQ(in.plan.Divider, 4339 + 15750 - 5);  // 433.4 MHz start, 100 kHz units
  EXPECT_EQ(in.settings.RepFreq, 0);
}

TEST_F(ControleTest, QuasiPeakLimitsSpanAndBandwidth) {
  Started(100);
  // Set by hand because the fixture's InitSpan only gives mode 2; the controls treat any mode
  // above 10 as quasi-peak.
  in.flags.ScanEnCours = 12;
  Choose(MAIN_SPAN, 200);
  EXPECT_EQ(IntValue(MAIN_SPAN), 100);
  // The span is cut before it is stored, so the panel and the settings agree.
  EXPECT_EQ(in.settings.Span, 100u);
  for (const int choice : {kRbw1MHz, kRbw12kHz}) {
    Choose(MAIN_RBW, choice);
    EXPECT_EQ(IntValue(MAIN_RBW), kRbw120kHz);
    // FiltreA is the ring index, not the filter code: 120 kHz has code 3 but index 1.
    EXPECT_EQ(in.settings.FiltreA, 1);
  }
}

TEST_F(ControleTest, TwelveKilohertzNeedsSingleFineSteps) {
  Started(200);
  Choose(MAIN_SWEEP, 5);  // 1/5/4: fine steps of 5
  Choose(MAIN_RBW, kRbw12kHz);
  EXPECT_EQ(IntValue(MAIN_RBW), kRbw120kHz);
  EXPECT_EQ(in.settings.FiltreA, 1);
  // The module gets the corrected filter, not the chosen one: the kept bits 0xF0 plus code 3,
  // where 12 kHz would have given 0xF2.
  EXPECT_EQ(Frames().back(), (Frame{0xB2, 0xF3}));

  Choose(MAIN_SPAN, 1000);  // 2/10/2: coarse steps of 2
  Choose(MAIN_RBW, kRbw12kHz);
  // Coarse steps of 2 rule out 120 kHz as well, so the correction goes straight to 1 MHz.
  EXPECT_EQ(IntValue(MAIN_RBW), kRbw1MHz);
  EXPECT_EQ(in.settings.FiltreA, 0);

  Choose(MAIN_SPAN, 1);  // 1/1/380: 12 kHz measurable
  Choose(MAIN_RBW, kRbw12kHz);
  EXPECT_EQ(IntValue(MAIN_RBW), kRbw12kHz);
  EXPECT_EQ(in.settings.FiltreA, 2);
  EXPECT_EQ(in.module.MotFPGA[0], 0xF2);
}

// The drift is measured through the filter in use: a measurement that began
// before the change, or ran across it, must not stand for the new filter.
TEST_F(ControleTest, NewFilterMeasuresTheDriftAgain) {
  Started(100);
  // Cleared after the start-up commits, so the flag read below reflects the bandwidth choices
  // alone.
  in.flags.CalibTemp = 0;
  Choose(MAIN_RBW, kRbw1MHz);  // already in use
  // OnRbw compares the ring index before and after; an equal index does not raise the flag.
  EXPECT_EQ(in.flags.CalibTemp, 0);
  Choose(MAIN_RBW, kRbw120kHz);
  EXPECT_EQ(in.flags.CalibTemp, 1);
}

TEST_F(ControleTest, NewPlanRechecksTheBandwidth) {
  Started(1);
  Choose(MAIN_RBW, kRbw12kHz);
  // No bandwidth commit follows in the test: the ring and FiltreA change through the one that the
  // re-plan replays.
  Choose(MAIN_SPAN, 200);  // fine steps of 2 at 200 ms
  EXPECT_EQ(IntValue(MAIN_RBW), kRbw1MHz);
  EXPECT_EQ(in.settings.FiltreA, 0);
}

TEST_F(ControleTest, VideoBandwidthAndReferenceLevelSetTheirRegisterBits) {
  Started(1000);
  Choose(MAIN_VBW, 1);
  EXPECT_EQ(in.settings.FiltreV, 1);
  EXPECT_EQ(Frames().back(), (Frame{0xB6, 0x01}));
  EXPECT_EQ(Text(MAIN_UNCAL), "UNCAL");

  in.module.CorAmpli = 3.5;
  in.module.CorAtte = -1.25;
  in.flags.CalibTemp = 0;
  Choose(MAIN_REFLEVEL, kRefMinus20dB);
  // The range code is added unshifted to the kept 0x04: 24 (0x18) gives 0x1C, and below 40 (0x28)
  // gives 0x2C and 72 (0x48) gives 0x4C.
  EXPECT_EQ(Frames().back(), (Frame{0xB0, 0x1C}));
  EXPECT_DOUBLE_EQ(in.settings.RefdB, -20.0);
  // The amplifier's correction is subtracted, -20 - 3.5; on the attenuator path below, 20 -
  // (-1.25) gives 21.25.
  EXPECT_DOUBLE_EQ(in.settings.RefdB1, -23.5);
  EXPECT_EQ(in.flags.CalibTemp, 1);
  Choose(MAIN_REFLEVEL, kRefPlus20dB);
  EXPECT_EQ(Frames().back(), (Frame{0xB0, 0x2C}));
  EXPECT_DOUBLE_EQ(in.settings.RefdB1, 21.25);
  Choose(MAIN_REFLEVEL, kRef0dB);
  EXPECT_EQ(Frames().back(), (Frame{0xB0, 0x4C}));
  EXPECT_DOUBLE_EQ(in.settings.RefdB1, 0.0);
}

TEST_F(ControleTest, RunHoldTwiceReturnsToTheStartState) {
  Started(100);
  Commit(MAIN_RUNSTOP);
  EXPECT_EQ(in.settings.RunStop, 1);
  Commit(MAIN_RUNSTOP);
  EXPECT_EQ(in.settings.RunStop, 0);

  // In quasi-peak mode the point timer follows.
  in.flags.ScanEnCours = 12;
  // The timer's Enabled attribute is the inverse of RunStop: holding writes 0, running again
  // writes 1. In other modes the button leaves the timer alone.
  Commit(MAIN_RUNSTOP);
  EXPECT_EQ(Attribute<int>(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 0);
  Commit(MAIN_RUNSTOP);
  EXPECT_EQ(Attribute<int>(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 1);
  EXPECT_EQ(in.settings.RunStop, 0);
}

TEST_F(ControleTest, CursorSwitchAddsAndRemovesThePair) {
  Started(100);
  Choose(MAIN_CURSORS, 1);
  EXPECT_EQ(in.display.etatCurs, 1);
  // The pair comes on top of one cursor that stays: 1 + 2 = 3, and back to 1 when switched off.
  EXPECT_EQ(Attribute<int>(MAIN_GRAPH, uir::CtrlAttr::NumCursors), 3);
  EXPECT_EQ(Attribute<int>(MAIN_CURSOR2TRACE, uir::CtrlAttr::Visible), 1);
  Choose(MAIN_CURSORS, 0);
  EXPECT_EQ(in.display.etatCurs, 0);
  EXPECT_EQ(Attribute<int>(MAIN_GRAPH, uir::CtrlAttr::NumCursors), 1);
}

TEST_F(ControleTest, OnlyTheCommitEventActs) {
  ui.SetCtrlVal(panel, MAIN_SPAN, 100);
  CallCtrlCallback(ui, panel, MAIN_SPAN, uir::EVENT_VAL_CHANGED);
  // Other events return before Init_Controller, so changing a value without committing it does not
  // even try the link.
  EXPECT_EQ(initControllerCalls, 0);
  EXPECT_EQ(in.settings.Span, 0u);
}

}  // namespace
}  // namespace orv
