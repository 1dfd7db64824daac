#include "sweep/acquisition/acquisition_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/uir/scripted_dialog_host.h"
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

enum class QuitWhile { Held, WaitingForQuasiPeakTick, Sweeping };

std::string QuitCaseName(const ::testing::TestParamInfo<QuitWhile>& info) {
  switch (info.param) {
    case QuitWhile::Held:
      return "Held";
    case QuitWhile::WaitingForQuasiPeakTick:
      return "WaitingForQuasiPeakTick";
    case QuitWhile::Sweeping:
      break;
  }
  return "Sweeping";
}

class QuitTest : public AcquisitionStation, public ::testing::WithParamInterface<QuitWhile> {};

// The quit sequence releases every wait of the thread, and once it has
// begun the thread neither measures nor draws.
TEST_P(QuitTest, ThreadReturnsWithoutFurtherMeasurementOrDrawing) {
  Commit(MAIN_SPAN, 10);
  std::thread releaser;
  switch (GetParam()) {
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
    case QuitWhile::Sweeping:
      gate_.Arm();
      StartAcquisition();
      gate_.WaitReached();  // the first sweep only clears the graph
      gate_.PassOne();
      gate_.WaitReached();
      // The sweep's answers come once the quit has begun.
      releaser = std::thread([this] {
        while (in().flags.ScanEnCours != 0) std::this_thread::yield();
        gate_.Release();
      });
      break;
  }
  const std::size_t writes = gate_.Writes();
  const unsigned begun = in().flags.sweepsBegun;
  const int drawn = PlotsDrawn();

  Quit();
  if (releaser.joinable()) releaser.join();

  EXPECT_EQ(in().flags.poolHandle, 0);
  EXPECT_EQ(gate_.Writes(), writes);
  EXPECT_EQ(in().flags.sweepsBegun, begun);
  EXPECT_EQ(PlotsDrawn(), drawn);
}

INSTANTIATE_TEST_SUITE_P(Acquisition, QuitTest,
                         ::testing::Values(QuitWhile::Held, QuitWhile::WaitingForQuasiPeakTick,
                                           QuitWhile::Sweeping),
                         QuitCaseName);

}  // namespace
}  // namespace orv::testing
