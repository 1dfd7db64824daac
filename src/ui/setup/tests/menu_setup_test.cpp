// SPDX-License-Identifier: GPL-3.0-or-later
// Setup menu items other than the detector, on the main panel of a
// simulated station.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "sim/module/fpga.h"
#include "ui/setup/check_groups.h"
#include "ui/setup/tests/setup_station.h"

namespace orv::setup::testing {
namespace {

// Chooses Setup menu items on the main panel of a simulated station and checks what each one
// leaves behind. The helpers read labels, texts, check marks and axis limits back from the
// interface, so a test can hold the display against the settings, the plan and the module's
// registers. Where an item opens the shift popup, the test sets the popup's control and then sends
// the commit event itself, because the handlers act on the event and not on the new value alone.
class MenuSetupTest : public SetupStation {
 protected:
  std::string Text(int panel, int control) {
    std::string s;
    ui().GetCtrlVal(panel, control, s);
    return s;
  }
  std::string Label(int control) {
    std::string s;
    ui().GetCtrlAttribute(main_, control, uir::CtrlAttr::LabelText, s);
    return s;
  }
  uir::AxisScaling LevelAxis(double& min, double& max) {
    uir::AxisScaling scaling{};
    ui().GetAxisScalingMode(main_, MAIN_GRAPH, uir::Axis::Y, scaling, min, max);
    return scaling;
  }
  // Adding up the marks works because Checked gives 1 for a marked item and 0 for an unmarked one.
  int CheckedCount(std::span<const int> group) {
    int n = 0;
    for (const int item : group) n += Checked(item);
    return n;
  }
};

TEST_F(MenuSetupTest, EveryGroupKeepsExactlyOneCheckMark) {
  const std::span<const int> groups[] = {kDetectorGroup, kSweepModeGroup, kUnitGroup, kScaleGroup,
                                         kAveragingGroup};
  // Single comes before continuous and dBuV before dBm, so those groups are moved away from an
  // entry and back again. All five groups are counted after each choice, which also shows a mark
  // lost in a group the item does not belong to.
  const int choices[] = {MAINMENU_SETUP_SINGLE,  MAINMENU_SETUP_DBUV,       MAINMENU_SETUP_AVG8,
                         MAINMENU_SETUP_AVG64,   MAINMENU_SETUP_CONTINUOUS, MAINMENU_SETUP_DBM,
                         MAINMENU_SETUP_AVGNONE, MAINMENU_SETUP_SCALE10,    MAINMENU_SETUP_PEAK};
  for (const int item : choices) {
    Choose(item);
    EXPECT_EQ(Checked(item), 1) << item;
    for (const auto group : groups) EXPECT_EQ(CheckedCount(group), 1) << "after item " << item;
  }
}

TEST_F(MenuSetupTest, AveragingSetsTheExponentAndTheIndicator) {
  struct Case {
    int item;
    int coefMoy;
    const char* text;
  };
  const Case cases[] = {{MAINMENU_SETUP_AVG8, 3, "AVG-8"},
                        {MAINMENU_SETUP_AVG2, 1, "AVG-2"},
                        {MAINMENU_SETUP_AVG64, 6, "AVG-64"},
                        {MAINMENU_SETUP_AVGNONE, 0, ""}};
  for (const Case& c : cases) {
    // ChooseAveraging sets this flag for exponent 0 but does not clear it otherwise, so it is
    // reset here to keep one case from showing through in the next.
    in().flags.RAZMoy = 0;
    Choose(c.item);
    EXPECT_EQ(in().settings.CoefMoy, c.coefMoy);
    EXPECT_EQ(Text(main_, MAIN_AVG), c.text);
    // Only switching averaging off restarts it.
    EXPECT_EQ(in().flags.RAZMoy, c.coefMoy == 0 ? 1 : 0) << c.text;
  }
}

// One milliwatt into 50 ohms is 107 dBµV, so the same level reads 107 higher in the new unit. Both
// limits move together and the height of the axis stays the same.
TEST_F(MenuSetupTest, UnitMovesTheAxisBy107AndRenamesIt) {
  double min0 = 0, max0 = 0;
  LevelAxis(min0, max0);
  Choose(MAINMENU_SETUP_DBUV);
  double min1 = 0, max1 = 0;
  EXPECT_EQ(LevelAxis(min1, max1), uir::AxisScaling::Manual);
  EXPECT_DOUBLE_EQ(min1 - min0, 107.0);
  EXPECT_DOUBLE_EQ(max1 - max0, 107.0);
  EXPECT_EQ(Label(MAIN_MAXLEVEL), "dBµV");
  EXPECT_EQ(Label(MAIN_CURSORLEVEL), "dBµV");
  std::string name;
  ui().GetCtrlAttribute(main_, MAIN_GRAPH, uir::CtrlAttr::YName, name);
  EXPECT_EQ(name, "dBµV");

  // Going back must give the first minimum again, so the 107 is not left behind in the axis.
  Choose(MAINMENU_SETUP_DBM);
  LevelAxis(min1, max1);
  EXPECT_DOUBLE_EQ(min1, min0);
  EXPECT_EQ(Label(MAIN_MAXLEVEL), "dBm");
}

// dBuV, +20 dB reference, 50 dB scale shifted by -10 dB: 67 .. 117.
TEST_F(MenuSetupTest, FiftyDecibelScaleFollowsTheShiftPopup) {
  Choose(MAINMENU_SETUP_DBUV);
  Commit(MAIN_REFLEVEL, 40);
  Choose(MAINMENU_SETUP_SCALE5);

  const int popup = in().app.Panel[SCALEREF];
  ASSERT_GT(popup, 0);
  EXPECT_TRUE(ui().Read(
      [&](const uir::Model& m) { return !m.popups.empty() && m.popups.back() == popup; }));
  std::string title;
  ui().GetPanelAttribute(popup, uir::PanelAttr::Title, title);
  EXPECT_EQ(title, "Scale reference");
  double min = 0, max = 0;
  LevelAxis(min, max);
  // The +20 dB reference plus 107 for dBuV puts the top at 127, and the 50 dB scale puts the
  // bottom at 127 - 50 = 77.
  EXPECT_DOUBLE_EQ(max, 127.0);
  EXPECT_DOUBLE_EQ(min, 77.0);

  ui().SetCtrlVal(popup, SCALEREF_SHIFT, -10.0);
  // The commit moves both limits by the shift: 127 - 10 = 117 and 77 - 10 = 67.
  CallCtrlCallback(ui(), popup, SCALEREF_SHIFT, uir::EVENT_COMMIT);
  LevelAxis(min, max);
  EXPECT_DOUBLE_EQ(min, 67.0);
  EXPECT_DOUBLE_EQ(max, 117.0);

  // OK applies the same shift again, yet RefMax must stay at -10 and not reach -20: the shift
  // replaces the earlier one and is not added to it. The panel entry returns to 0 once the popup
  // is closed.
  CallCtrlCallback(ui(), popup, SCALEREF_OK, uir::EVENT_COMMIT);
  EXPECT_EQ(in().app.Panel[SCALEREF], 0);
  EXPECT_TRUE(ui().Read(
      [&](const uir::Model& m) { return m.popups.empty() && !m.panels.contains(popup); }));
  EXPECT_DOUBLE_EQ(in().settings.RefMax, -10.0);
  EXPECT_EQ(in().settings.EchelledB, 2);

  // Opening it again shows the shift in force; 100 dB drops the shift.
  Choose(MAINMENU_SETUP_SCALE5);
  double shown = 0;
  ui().GetCtrlVal(in().app.Panel[SCALEREF], SCALEREF_SHIFT, shown);
  EXPECT_DOUBLE_EQ(shown, -10.0);
  CallCtrlCallback(ui(), in().app.Panel[SCALEREF], SCALEREF_OK, uir::EVENT_COMMIT);
  Choose(MAINMENU_SETUP_SCALE10);
  LevelAxis(min, max);
  // Without the shift the top is back at 127, and the full 100 dB puts the bottom at 27.
  EXPECT_DOUBLE_EQ(max, 127.0);
  EXPECT_DOUBLE_EQ(min, 27.0);
  EXPECT_DOUBLE_EQ(in().settings.RefMax, 0.0);
}

TEST_F(MenuSetupTest, ShiftOnlyMovesOnCommit) {
  Choose(MAINMENU_SETUP_SCALE5);
  const int popup = in().app.Panel[SCALEREF];
  ui().SetCtrlVal(popup, SCALEREF_SHIFT, -20.0);
  // A value-changed event is not a commit, so RefMax keeps 0 although the control already shows
  // -20.
  MoveRef(ctx(), popup, SCALEREF_SHIFT, uir::EVENT_VAL_CHANGED, nullptr, 0, 0);
  EXPECT_DOUBLE_EQ(in().settings.RefMax, 0.0);
}

TEST_F(MenuSetupTest, DemodulationTogglesRegisterTwoBitOne) {
  station_.module().bus().setRecording(true);
  Choose(MAINMENU_SETUP_DEMOD);
  EXPECT_EQ(Checked(MAINMENU_SETUP_DEMOD), 1);
  // The bit is low while demodulation is on, the reverse of the check mark.
  EXPECT_EQ(station_.module().fpgaRegister(2) & 0x02, 0);
  Choose(MAINMENU_SETUP_DEMOD);
  EXPECT_EQ(Checked(MAINMENU_SETUP_DEMOD), 0);
  EXPECT_EQ(station_.module().fpgaRegister(2) & 0x02, 0x02);
  // Two choices must give exactly two writes to register 2, one for each toggle.
  EXPECT_EQ(WrittenTo(sim::Fpga::kAddresses[2]).size(), 2u);
}

TEST_F(MenuSetupTest, SpanAndSweepSteppingStopAtTheEnds) {
  struct Case {
    int control;
    int startIndex;
    int item;
    int expectedIndex;
  };
  // Span entries: 1000 MHz first, zero span last. Sweep: 30 ms first, 1 s last.
  const Case cases[] = {
      {MAIN_SPAN, 0, MAINMENU_SETUP_SPANBACK, 0},   {MAIN_SPAN, 0, MAINMENU_SETUP_SPANNEXT, 1},
      {MAIN_SPAN, 10, MAINMENU_SETUP_SPANNEXT, 10}, {MAIN_SPAN, 10, MAINMENU_SETUP_SPANBACK, 9},
      {MAIN_SWEEP, 5, MAINMENU_SETUP_SWEEPBACK, 5}, {MAIN_SWEEP, 3, MAINMENU_SETUP_SWEEPBACK, 4},
      {MAIN_SWEEP, 0, MAINMENU_SETUP_SWEEPNEXT, 0}, {MAIN_SWEEP, 3, MAINMENU_SETUP_SWEEPNEXT, 2},
  };
  for (const Case& c : cases) {
    ui().SetCtrlIndex(main_, c.control, c.startIndex);
    // Committing the start entry first brings the settings in line with the ring, as if the
    // operator had picked it. The sweep cases run against the index: back from 3 gives 4, and back
    // from 5 would give 6, past the last entry, so the ring stays put.
    CallCtrlCallback(ui(), main_, c.control, uir::EVENT_COMMIT);
    Choose(c.item);
    int index = -1;
    ui().GetCtrlIndex(main_, c.control, index);
    EXPECT_EQ(index, c.expectedIndex) << "item " << c.item << " from " << c.startIndex;
  }
  // The stepped entry was committed: the settings follow it.
  ui().SetCtrlIndex(main_, MAIN_SPAN, 5);
  Choose(MAINMENU_SETUP_SPANNEXT);
  EXPECT_EQ(in().settings.Span, 10u);
  // Both ends of the span are measured, hence the extra point: with Pas at 10, a span of 10 gives
  // 101 points.
  EXPECT_EQ(in().plan.NbFreq, 10 * in().plan.Pas + 1);
}

TEST_F(MenuSetupTest, RunHoldItemTogglesTheButtonToo) {
  Choose(MAINMENU_SETUP_RUNSTOP);
  EXPECT_EQ(in().settings.RunStop, 1);
  // The setting and the button are written together; 1 means held.
  EXPECT_EQ(IntValue(main_, MAIN_RUNSTOP), 1);
  Choose(MAINMENU_SETUP_RUNSTOP);
  EXPECT_EQ(in().settings.RunStop, 0);
  EXPECT_EQ(IntValue(main_, MAIN_RUNSTOP), 0);
}

TEST_F(MenuSetupTest, ContinuousResumesAHeldSweep) {
  Choose(MAINMENU_SETUP_SINGLE);
  EXPECT_EQ(in().settings.modeSweep, 1);
  // Choosing single does not change RunStop by itself, so this item provides the hold that
  // continuous must then release.
  Choose(MAINMENU_SETUP_RUNSTOP);
  Choose(MAINMENU_SETUP_CONTINUOUS);
  EXPECT_EQ(in().settings.modeSweep, 0);
  EXPECT_EQ(in().settings.RunStop, 0);
  EXPECT_EQ(IntValue(main_, MAIN_RUNSTOP), 0);
}

TEST_F(MenuSetupTest, ItemsWithoutASetupMeaningDoNothing) {
  // These items fall through to the dispatcher's default branch, so the model's revision must not
  // move.
  const auto before = ui().Read([](const uir::Model& m) { return m.revision; });
  for (const int item : {MAINMENU_SETUP_DETECTOR, MAINMENU_SETUP_SCALE, MAINMENU_FILE_EXIT}) {
    Choose(item);
  }
  EXPECT_EQ(ui().Read([](const uir::Model& m) { return m.revision; }), before);
}

}  // namespace
}  // namespace orv::setup::testing
