// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/acquisition_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/uir/scripted_dialog_host.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "sweep/acquisition/tests/acquisition_station.h"

namespace orv::testing {
namespace {

using namespace std::chrono_literals;

class AcquisitionLoopTest : public AcquisitionStation {
 protected:
  // Answer bytes one sweep of the plan in force asks for.
  std::size_t ReadingsOfPlan() {
    std::vector<std::uint8_t> scratch;
    const Plan& p = in().plan;
    return BuildSteppedStream(scratch, in(), p.OffsetPLL2, p.Divider, p.NbFreq, p.Pas1, p.Pas2,
                              p.TDel)
        .readings;
  }
};

TEST_F(AcquisitionLoopTest, HeldBeforeTheFirstSweepThenOneSweepPerRunInSingleMode) {
  Commit(MAIN_SPAN, 10);
  Commit(MAIN_RUNSTOP, 1);
  ASSERT_EQ(in().settings.RunStop, 1);
  Choose(MAINMENU_SETUP_SINGLE);
  StartAcquisition();

  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(in().flags.sweepsBegun, 0u);
  EXPECT_EQ(gate_.Writes(), 0u) << "no traffic while held";

  Commit(MAIN_RUNSTOP, 0);
  ASSERT_TRUE(
      Eventually([&] { return in().settings.RunStop == 1 && IntValue(main_, MAIN_RUNSTOP) == 1; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(in().flags.sweepsBegun, 1u);
  EXPECT_EQ(gate_.TransferReads(), std::vector<std::size_t>{ReadingsOfPlan()});
}

// Unplugged mid-run, the driver's calls fail at once: the acquisition must
// stop instead of redrawing its last readings at full speed, the operator
// gets the connection message, and the next commit after replugging brings
// the module up again.
TEST_F(AcquisitionLoopTest, ALostBridgeStopsTheAcquisitionUntilACommitBringsTheModuleUp) {
  auto dialogs = std::make_shared<uir::ScriptedDialogHost>();
  ui().SetDialogHost(dialogs);
  Commit(MAIN_SPAN, 10);
  const int before = PlotsDrawn();
  StartAcquisition();
  ASSERT_TRUE(Eventually([&] { return PlotsDrawn() > before + 1; }));

  gate_.Unplug(true);
  ASSERT_TRUE(Eventually([&] { return in().flags.linkLost != 0; }));
  ui().ProcessSystemEvents();  // the UI thread takes the module down
  EXPECT_EQ(in().flags.linkLost, 0);
  EXPECT_EQ(in().module.ComI2C, 0);
  EXPECT_EQ(in().module.FThandle, 0);
  EXPECT_EQ(in().flags.poolHandle, 0) << "the acquisition thread was not ended";
  const auto requests = dialogs->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].message,
            "Problem with connection. Check that the USB cable is correctly plugged in, and/or "
            "check that the device's driver has been installed.");
  const int drawn = PlotsDrawn();
  const std::size_t writes = gate_.Writes();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(PlotsDrawn(), drawn);
  EXPECT_EQ(gate_.Writes(), writes) << "still sweeping on a lost bridge";

  gate_.Unplug(false);
  Commit(MAIN_SPAN, 20);
  EXPECT_EQ(in().module.ComI2C, 1);
  EXPECT_NE(in().module.FThandle, 0);
  StartAcquisition();
  EXPECT_TRUE(Eventually([&] { return PlotsDrawn() > drawn; }));
}

// The span changes while a sweep's answers are on their way: that sweep is
// not drawn, the queued module writes leave before the next sweep, and the
// next sweep follows the new plan.
TEST_F(AcquisitionLoopTest, SpanChangeDuringTheTransferIsDiscardedByNewTrace) {
  Commit(MAIN_SPAN, 10);
  const std::size_t oldReadings = ReadingsOfPlan();
  gate_.Arm();
  StartAcquisition();
  gate_.WaitReached();  // the first sweep only clears the graph for its plan
  gate_.PassOne();
  gate_.WaitReached();

  const int drawn = PlotsDrawn();
  Commit(MAIN_SPAN, 20);
  const std::size_t newReadings = ReadingsOfPlan();
  ASSERT_NE(newReadings, oldReadings);
  EXPECT_EQ(in().flags.NewTrace, 1);
  gate_.PassOne();
  gate_.WaitReached();

  EXPECT_EQ(PlotsDrawn(), drawn) << "the sweep of the old plan was drawn";
  EXPECT_EQ(in().flags.NewTrace, 0);
  const auto& niv = in().buffers.niv;
  EXPECT_TRUE(std::all_of(niv.begin(), niv.begin() + in().plan.NbFreq,
                          [](double level) { return level == kEmptyLevel; }));
  EXPECT_EQ(gate_.TransferReads(),
            (std::vector<std::size_t>{oldReadings, oldReadings, newReadings}));

  gate_.Release();
  EXPECT_TRUE(Eventually([&] { return PlotsDrawn() > drawn; }));
}

// The operator changes the span while the thread sweeps freely: whatever
// sweep each change meets, the traces drawn afterwards are the last plan's.
TEST_F(AcquisitionLoopTest, SpanChangesWhileSweepingEndInTracesOfTheLastPlan) {
  StartAcquisition();
  for (const int span : {10, 20, 5, 50, 2, 10}) {
    Commit(MAIN_SPAN, span);
    std::this_thread::sleep_for(3ms);
  }
  const unsigned begun = in().flags.sweepsBegun;
  // The first sweep of the plan clears the graph, the next one draws.
  ASSERT_TRUE(Eventually([&] { return in().flags.sweepsBegun >= begun + 3; }));

  const std::size_t points = in().plan.NbFreq;
  const std::vector<std::size_t> drawnLengths = ui().Read([&](const uir::Model& m) {
    std::vector<std::size_t> lengths;
    for (const uir::Plot& p : m.panels.at(main_).controls.at(MAIN_GRAPH).graph.plots) {
      if (p.kind == uir::Plot::Kind::Y) lengths.push_back(p.y->size());
    }
    return lengths;
  });
  ASSERT_FALSE(drawnLengths.empty());
  for (const std::size_t n : drawnLengths) EXPECT_EQ(n, points);
}

// Register 2 is changed by the demodulation item on this thread and by the
// ramp calibration on the acquisition thread: every change is kept, and the
// module ends with the register the program believes it has.
TEST_F(AcquisitionLoopTest, RegisterTwoChangesFromBothThreadsAreAllKept) {
  Commit(MAIN_SPAN, 1000);
  StartAcquisition();
  Commit(MAIN_SWEEP, 0);  // the ramp, calibrated before its first sweep
  ASSERT_EQ(in().flags.ScanEnCours, 1);
  for (int i = 0; i < 40; ++i) {
    in().flags.Calib = 1;
    Choose(MAINMENU_SETUP_DEMOD);
    const unsigned begun = in().flags.sweepsBegun;
    ASSERT_TRUE(Eventually([&] { return in().flags.sweepsBegun > begun; }));
  }
  Commit(MAIN_RUNSTOP, 1);
  ASSERT_TRUE(Eventually([&] { return in().flags.Calib == 0; }));
  Quit();
  const std::uint8_t reg2 = in().module.MotFPGA[2];
  EXPECT_EQ(reg2 & 0x09, 0x09) << "ramp controls lost";
  EXPECT_EQ((reg2 & 0x02) == 0, in().settings.Demod == 1) << "demodulation lost";
  // Each ramp ends with its sample bit (3) cleared on the module only.
  EXPECT_EQ(station_.module().fpgaRegister(2) | 0x08, reg2);
}

enum class QuitWhile {
  Held,
  WaitingForQuasiPeakTick,
  DraggingACursor,
  Sweeping,
  InTheMiddleOfARamp,
  InTheFiveThousandPointStream
};

struct QuitCase {
  const char* name;
  QuitWhile when;
  int span;   // MHz
  int sweep;  // sweep-time index
};

class QuitTest : public AcquisitionStation, public ::testing::WithParamInterface<QuitCase> {
 protected:
  // Holds the acquisition in the transfer of its second sweep (the first one
  // only clears the graph) until the quit has begun. `meanwhile` runs while
  // the first transfer is held: the acquisition starts in stepped mode.
  std::thread HoldTheSecondTransferUntilTheQuit(const std::function<void()>& meanwhile) {
    gate_.Arm();
    StartAcquisition();
    gate_.WaitReached();
    meanwhile();
    gate_.PassOne();
    gate_.WaitReached();
    return std::thread([this] {
      while (in().flags.ScanEnCours != 0) std::this_thread::yield();
      gate_.Release();
    });
  }
};

// The quit sequence releases every wait of the thread, and once it has
// begun the thread neither measures nor draws.
TEST_P(QuitTest, ThreadReturnsWithoutFurtherMeasurementOrDrawing) {
  const QuitCase& c = GetParam();
  Commit(MAIN_SPAN, c.span);
  Commit(MAIN_SWEEP, c.sweep);
  std::thread releaser;
  switch (c.when) {
    case QuitWhile::Held:
      Commit(MAIN_RUNSTOP, 1);
      StartAcquisition();
      break;
    case QuitWhile::WaitingForQuasiPeakTick:
      Commit(MAIN_RUNSTOP, 1);
      StartAcquisition();
      Choose(MAINMENU_SETUP_QPEAK);
      ASSERT_GT(in().flags.ScanEnCours, 10);
      in().flags.RunQPeak = 0;  // no timer tick: the UI thread runs no events here
      Commit(MAIN_RUNSTOP, 0);
      ASSERT_TRUE(Eventually([&] { return in().flags.sweepsBegun == 1; }));
      break;
    case QuitWhile::DraggingACursor:
      // The drawing of the second sweep waits for the drag to end.
      in().flags.tempoCurs = 1;
      {
        const int before = PlotsDrawn();
        StartAcquisition();
        ASSERT_TRUE(Eventually([&] { return PlotsDrawn() > before; }));
        // The trace is drawn; the cursors follow before the wait for the drag.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      break;
    case QuitWhile::Sweeping:
    case QuitWhile::InTheFiveThousandPointStream:
      releaser = HoldTheSecondTransferUntilTheQuit([] {});
      break;
    case QuitWhile::InTheMiddleOfARamp:
      releaser = HoldTheSecondTransferUntilTheQuit([&] { Commit(MAIN_SWEEP, c.sweep); });
      break;
  }
  const int mode = in().flags.ScanEnCours;
  const unsigned points = in().plan.NbFreq;
  const std::size_t writes = gate_.Writes();
  const unsigned begun = in().flags.sweepsBegun;
  const int drawn = PlotsDrawn();

  Quit();
  if (releaser.joinable()) releaser.join();

  EXPECT_EQ(in().flags.poolHandle, 0);
  EXPECT_EQ(gate_.Writes(), writes);
  EXPECT_EQ(in().flags.sweepsBegun, begun);
  EXPECT_EQ(PlotsDrawn(), drawn);
  if (c.when == QuitWhile::InTheMiddleOfARamp) {
    EXPECT_EQ(mode, 1);
  }
  if (c.when == QuitWhile::InTheFiveThousandPointStream) {
    EXPECT_EQ(points, 5001u);
    // The held first piece of the answers was the last read: the quit did
    // not wait for the rest of the stream.
    EXPECT_EQ(gate_.TransferReads().back(), kReadPiece);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Acquisition, QuitTest,
    ::testing::Values(
        QuitCase{"Held", QuitWhile::Held, 10, 3},
        QuitCase{"WaitingForQuasiPeakTick", QuitWhile::WaitingForQuasiPeakTick, 10, 3},
        QuitCase{"DraggingACursor", QuitWhile::DraggingACursor, 10, 3},
        QuitCase{"Sweeping", QuitWhile::Sweeping, 10, 3},
        QuitCase{"InTheMiddleOfARamp", QuitWhile::InTheMiddleOfARamp, 1000, 0},
        QuitCase{"InTheFiveThousandPointStream", QuitWhile::InTheFiveThousandPointStream, 500, 5}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::testing
