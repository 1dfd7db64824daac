// SPDX-License-Identifier: GPL-3.0-or-later
// Peak and quasi-peak detection chosen from the Setup menu, and single
// sweeps with the acquisition running, on a simulated station.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/uir/scripted_dialog_host.h"
#include "sim/module/fpga.h"
#include "sim/module/module.h"
#include "texts/notice_texts.h"
#include "ui/controls/control_rules.h"
#include "ui/setup/tests/setup_station.h"

namespace orv::setup::testing {
namespace {

const std::uint8_t kRegister1 = sim::Fpga::kAddresses[1];

class QuasiPeakModeTest : public SetupStation {
 protected:
  void SetSpan(unsigned span) { Commit(MAIN_SPAN, static_cast<int>(span)); }
  bool QuasiPeakMode() { return in().flags.ScanEnCours > 10; }
};

TEST_F(QuasiPeakModeTest, StartProgramsTheModuleAndPacesPointsWithTheTimer) {
  SetSpan(10);
  station_.module().bus().setRecording(true);
  slept_.clear();
  waitCursorWhileSleeping_.clear();

  Choose(MAINMENU_SETUP_QPEAK);

  EXPECT_TRUE(QuasiPeakMode());
  EXPECT_EQ(in().plan.NbFreq, 101u);
  EXPECT_EQ(in().plan.Pas1, 1u);
  EXPECT_EQ(in().flags.indexQPeak, 0);
  EXPECT_EQ(in().flags.RunQPeak, 0);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 1);
  EXPECT_EQ(Checked(MAINMENU_SETUP_QPEAK), 1);
  EXPECT_EQ(Checked(MAINMENU_SETUP_PEAK), 0);
  EXPECT_EQ(CtrlAttr(MAIN_SWEEP, uir::CtrlAttr::Dimmed), 1);
  EXPECT_EQ(CtrlAttr(MAIN_VBW, uir::CtrlAttr::Dimmed), 1);
  EXPECT_EQ(IntValue(main_, MAIN_RBW), kRbw120kHz);
  // PLL1 on the first point, PLL2 at its nominal divider.
  EXPECT_EQ(station_.module().synthesiser(0).divider(),
            static_cast<std::uint32_t>(in().plan.Divider));
  EXPECT_EQ(station_.module().synthesiser(1).divider(), 130000u);

  // About a second's settling under the wait cursor, then a 1 ms discharge.
  ASSERT_EQ(slept_.size(), 2u);
  EXPECT_DOUBLE_EQ(slept_[0], 1.0);
  EXPECT_TRUE(waitCursorWhileSleeping_[0]);
  EXPECT_DOUBLE_EQ(slept_[1], 0.001);
  EXPECT_FALSE(ui().Read([](const uir::Model& m) { return m.waitCursor; }));

  // Detector bits to quasi-peak, then the pulse on bit 1 and back.
  const auto reg1 = WrittenTo(kRegister1);
  ASSERT_GE(reg1.size(), 3u);
  const std::uint8_t stored = in().module.MotFPGA[1];
  EXPECT_EQ(stored & 0x07, 0x01);
  EXPECT_EQ(reg1[reg1.size() - 3], stored);
  EXPECT_EQ(reg1[reg1.size() - 2], stored | 0x02);
  EXPECT_EQ(reg1.back(), stored);
  EXPECT_EQ(station_.module().fpgaRegister(1), stored);
}

TEST_F(QuasiPeakModeTest, RefusedAboveOneHundredMegahertzAndSaysWhy) {
  auto dialogs = std::make_shared<uir::ScriptedDialogHost>();
  ui().SetDialogHost(dialogs);
  in().app.langue = 2;
  SetSpan(200);
  const int mot1 = in().module.MotFPGA[1];
  slept_.clear();
  Choose(MAINMENU_SETUP_QPEAK);
  EXPECT_FALSE(QuasiPeakMode());
  EXPECT_EQ(Checked(MAINMENU_SETUP_PEAK), 1);
  EXPECT_EQ(Checked(MAINMENU_SETUP_QPEAK), 0);
  EXPECT_EQ(IntValue(main_, MAIN_RBW), kRbw1MHz);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 0);
  EXPECT_EQ(in().module.MotFPGA[1], mot1);
  EXPECT_TRUE(slept_.empty());
  const std::vector<uir::ScriptedDialogHost::Record> asked = dialogs->Requests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "message");
  EXPECT_EQ(asked[0].title, "Fehler");
  EXPECT_NE(asked[0].message.find("100 MHz"), std::string::npos) << asked[0].message;
  EXPECT_EQ(asked[0].message, ui::text(ui::messag_qpeak_span, 2));

  SetSpan(100);
  Choose(MAINMENU_SETUP_QPEAK);
  EXPECT_TRUE(QuasiPeakMode());
  EXPECT_EQ(dialogs->Requests().size(), 1u);
}

// The second choice must not save the forced 120 kHz as the operator's
// bandwidth; peak then restores the one chosen before.
TEST_F(QuasiPeakModeTest, ChosenTwiceThenPeakRestoresTheOperatorsBandwidth) {
  SetSpan(0);
  Commit(MAIN_RBW, kRbw12kHz);
  ASSERT_EQ(IntValue(main_, MAIN_RBW), kRbw12kHz);

  Choose(MAINMENU_SETUP_QPEAK);
  slept_.clear();
  Choose(MAINMENU_SETUP_QPEAK);
  EXPECT_TRUE(slept_.empty()) << "the second choice only plans again";
  EXPECT_EQ(in().settings.MemFiltre, kRbw12kHz);
  EXPECT_EQ(in().flags.ScanEnCours, 12);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 1);

  Choose(MAINMENU_SETUP_PEAK);
  EXPECT_EQ(in().flags.ScanEnCours, 2);
  EXPECT_EQ(in().flags.RunQPeak, 1);
  EXPECT_EQ(IntValue(main_, MAIN_RBW), kRbw12kHz);
  EXPECT_EQ(in().module.MotFPGA[0] & 0x03, kRbw12kHz);
  EXPECT_EQ(in().module.MotFPGA[1] & 0x07, 0x06);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 0);
  EXPECT_EQ(CtrlAttr(MAIN_SWEEP, uir::CtrlAttr::Dimmed), 0);
  EXPECT_EQ(CtrlAttr(MAIN_VBW, uir::CtrlAttr::Dimmed), 0);
  EXPECT_EQ(Checked(MAINMENU_SETUP_PEAK), 1);
  EXPECT_EQ(Checked(MAINMENU_SETUP_QPEAK), 0);
}

TEST_F(QuasiPeakModeTest, PeakWhilePeakSendsRegisterOneWithoutReplanning) {
  SetSpan(10);
  station_.module().bus().setRecording(true);
  in().flags.NewTrace = 0;
  in().flags.RAZMoy = 0;
  Choose(MAINMENU_SETUP_PEAK);
  const auto reg1 = WrittenTo(kRegister1);
  ASSERT_EQ(reg1.size(), 1u);
  EXPECT_EQ(reg1[0] & 0x07, 0x06);
  EXPECT_EQ(in().flags.NewTrace, 0);
  EXPECT_EQ(in().flags.RAZMoy, 0);
  EXPECT_EQ(in().flags.ScanEnCours, 2);
  EXPECT_EQ(IntValue(main_, MAIN_RBW), kRbw1MHz);
}

// The timer paces quasi-peak points: a held measurement must not tick, and
// resuming from the menu must let it tick again.
TEST_F(QuasiPeakModeTest, TimerFollowsHoldAndResumeFromTheMenu) {
  SetSpan(10);
  Choose(MAINMENU_SETUP_QPEAK);
  Choose(MAINMENU_SETUP_RUNSTOP);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 0);
  Choose(MAINMENU_SETUP_RUNSTOP);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 1);
  Choose(MAINMENU_SETUP_RUNSTOP);
  Choose(MAINMENU_SETUP_CONTINUOUS);
  EXPECT_EQ(in().settings.RunStop, 0);
  EXPECT_EQ(CtrlAttr(MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled), 1);
}

class SingleSweepTest : public SetupStation {
 protected:
  SingleSweepTest() : SetupStation(/*runAcquisition=*/true) {}

  // Polls `done` for a few seconds; the acquisition runs on its own thread.
  static bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Each stepped sweep reads the detector converter once per point. Only
  // called while the acquisition holds, so the bus is quiet.
  std::size_t ConverterReads() {
    const auto& recorded = station_.module().bus().recorded();
    return static_cast<std::size_t>(
        std::count_if(recorded.begin(), recorded.end(), [](const sim::I2cTransaction& t) {
          return (t.address & 0xFE) == sim::DetectorConverter::kAddress && !t.read.empty();
        }));
  }
  // Every drawn trace takes a new plot handle of the graph.
  int PlotsDrawn() {
    return ui().Read([&](const uir::Model& m) {
      return m.panels.at(main_).controls.at(MAIN_GRAPH).graph.nextPlotHandle;
    });
  }
};

TEST_F(SingleSweepTest, OneSweepPerRunPressAndContinuousResumes) {
  ASSERT_NE(in().flags.poolHandle, 0);
  Commit(MAIN_SPAN, 10);
  Choose(MAINMENU_SETUP_SINGLE);
  ASSERT_TRUE(Eventually([&] { return in().settings.RunStop == 1; }));
  EXPECT_EQ(IntValue(main_, MAIN_RUNSTOP), 1);
  station_.module().bus().setRecording(true);

  const unsigned points = in().plan.NbFreq;
  for (int press = 0; press < 2; ++press) {
    const std::size_t before = ConverterReads();
    Choose(MAINMENU_SETUP_RUNSTOP);
    ASSERT_TRUE(Eventually([&] { return in().settings.RunStop == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // One sweep's points (and the few reads of its set-up), not two sweeps.
    const std::size_t reads = ConverterReads() - before;
    EXPECT_GE(reads, points) << "press " << press;
    EXPECT_LT(reads, 2 * points) << "press " << press;
  }

  station_.module().bus().setRecording(false);
  const int drawn = PlotsDrawn();
  Choose(MAINMENU_SETUP_CONTINUOUS);
  EXPECT_TRUE(Eventually([&] { return PlotsDrawn() > drawn + 10; }));
  EXPECT_EQ(in().settings.RunStop, 0);
}

}  // namespace
}  // namespace orv::setup::testing
