// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/temperature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "link/connection.h"
#include "module/bring_up.h"
#include "sim/core/mpsse.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "trace/trace_span.h"
#include "ui/setup/tests/setup_station.h"

namespace orv::testing {
namespace {

constexpr int kRange20dB = 40;
constexpr int kRange0dB = 72;
constexpr int kRangeMinus20dB = 24;

// The waits of the run-time, each with the number of bus transactions that
// had taken place when it began, so waits and traffic can be put in order.
struct Wait {
  double seconds;
  std::size_t afterTransactions;
};

class TemperatureTest : public setup::testing::SetupStation {
 protected:
  TemperatureTest() {
    ui().SetSleeper([this](double seconds) { waits_.push_back({seconds, Bus().size()}); });
    station_.module().bus().setRecording(true);
  }

  const std::vector<sim::I2cTransaction>& Bus() { return station_.module().bus().recorded(); }
  sim::Scene& Scene() { return station_.module().receiver().scene(); }

  // One stepped sweep of the plan in force, drawn; returns its highest level.
  double SweepMaximum() {
    const Plan p = in().plan;
    EXPECT_GT(DemandeADC8bPLL(ctx(), p.Divider, p.NbFreq, p.Pas1, p.Pas2, p.TDel), 0.0);
    TraceSpan(ctx(), static_cast<int>(p.NbFreq));
    const auto& niv = in().buffers.niv;
    return *std::max_element(niv.begin(), niv.begin() + p.NbFreq);
  }

  // Bus time of one sweep of the plan in force, at the application's clock.
  double SweepBusSeconds() {
    const Plan p = in().plan;
    std::vector<std::uint8_t> stream{0x86, 0x0F, 0x00};
    std::vector<std::uint8_t> built;
    const SteppedStream s =
        BuildSteppedStream(built, in(), p.OffsetPLL2, p.Divider, p.NbFreq, p.Pas1, p.Pas2, p.TDel);
    stream.insert(stream.end(), built.begin(), built.begin() + s.bytes);
    sim::I2cBus quiet;
    sim::Mpsse mpsse(quiet);
    std::vector<std::uint8_t> answers;
    return mpsse.execute(stream, answers);
  }

  std::vector<Wait> waits_;
};

struct RangeCase {
  const char* name;
  int range;
  bool saturated;        // a carrier at 0 MHz drives the detector to its top
  int switchCode;        // range code of register 1 during the reading; 0 none
  std::size_t waits;     // 10 ms waits
  std::size_t readings;  // 50-sample readings
  int segment;           // calibration segment of the conversion
  int factory;           // CorTemp entry
  double addedDb;
};

class TemperatureRangeTest : public TemperatureTest,
                             public ::testing::WithParamInterface<RangeCase> {};

TEST_P(TemperatureRangeTest, MeasuresAtZeroMegahertzInTheRightRange) {
  const RangeCase& c = GetParam();
  Commit(MAIN_REFLEVEL, c.range);
  // Strong enough to fill the detector behind the preamplifier but not on the direct path.
  if (c.saturated) Scene().cw.push_back({0.0, 0.0});
  const std::uint8_t register1 = in().module.MotFPGA[1];
  const std::uint8_t fpga1 = in().module.AddrFPGA[1];
  const std::size_t from = Bus().size();
  waits_.clear();

  CalibTempF0(ctx());

  std::vector<int> register1Writes;
  std::vector<std::size_t> register1At;
  std::vector<int> means;
  std::vector<std::size_t> readingAt;
  for (std::size_t i = from; i < Bus().size(); ++i) {
    const sim::I2cTransaction& t = Bus()[i];
    if (t.address == fpga1 && t.written.size() == 1) {
      register1Writes.push_back(t.written[0]);
      register1At.push_back(i);
    }
    if ((t.address & 0xFE) == sim::DetectorConverter::kAddress && !t.read.empty()) {
      ASSERT_EQ(t.read.size(), static_cast<std::size_t>(kTemperatureSamples));
      means.push_back(std::accumulate(t.read.begin(), t.read.end(), 0) / kTemperatureSamples);
      readingAt.push_back(i);
    }
  }

  std::vector<int> expectedWrites;
  if (c.switchCode != 0) expectedWrites = {(register1 & 0x87) + c.switchCode, register1};
  EXPECT_EQ(register1Writes, expectedWrites);
  EXPECT_EQ(station_.module().fpgaRegister(1), register1);
  ASSERT_EQ(means.size(), c.readings);
  ASSERT_EQ(waits_.size(), c.waits);
  for (const Wait& w : waits_) EXPECT_EQ(w.seconds, 0.01);
  EXPECT_LE(waits_[0].afterTransactions, readingAt[0]) << "read before the range settled";
  if (!register1At.empty()) {
    EXPECT_LT(register1At[0], readingAt.back());
    EXPECT_GT(register1At[1], readingAt.back());
  }
  if (c.waits == 2) {
    EXPECT_LT(register1At[0], waits_[0].afterTransactions);
    EXPECT_LT(register1At[1], waits_[1].afterTransactions) << "no wait after the restore";
  }
  if (c.saturated) {
    EXPECT_EQ(means[0], 255);
  } else if (c.range == kRangeMinus20dB) {
    EXPECT_LT(means[0], 255);
  }

  const CalRecord& cal = in().module.Cal[static_cast<std::size_t>(in().settings.FiltreA)];
  const auto k = static_cast<std::size_t>(c.segment);
  const double expected = means.back() * cal.slope[k] + cal.intercept[k] -
                          in().module.CorTemp[static_cast<std::size_t>(c.factory)] + c.addedDb;
  EXPECT_DOUBLE_EQ(in().module.deltaN, expected);
  EXPECT_EQ(in().flags.CalibTemp, 0);
  EXPECT_EQ(station_.module().receiver().divider(0), static_cast<std::uint32_t>(in().plan.Divider))
      << "PLL1 not back at the plan's first point";
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TemperatureRangeTest,
    ::testing::Values(RangeCase{"ZeroDb", kRange0dB, false, 0x28, 2, 1, 1, 0, 0.0},
                      RangeCase{"PlusTwentyDb", kRange20dB, false, 0, 1, 1, 1, 0, 0.0},
                      RangeCase{"MinusTwentyDb", kRangeMinus20dB, false, 0, 1, 1, 0, 1, 0.0},
                      RangeCase{"MinusTwentyDbSaturated", kRangeMinus20dB, true, 0x48, 1, 2, 1, 1,
                                20.0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// The operator moves to the +20 dB range while the measurement waits for the
// attenuator to settle: the module must end in the new range, not be put
// back into the old one, and the new range is measured again.
TEST_F(TemperatureTest, RangeChangedMeanwhileIsKept) {
  Commit(MAIN_REFLEVEL, kRange0dB);
  const std::uint8_t fpga1 = in().module.AddrFPGA[1];
  bool committed = false;
  ui().SetSleeper([&](double) {
    if (!committed) Commit(MAIN_REFLEVEL, kRange20dB);
    committed = true;
  });
  const std::size_t from = Bus().size();

  CalibTempF0(ctx());

  ASSERT_TRUE(committed);
  EXPECT_EQ(in().module.MotFPGA[1] & 0x78, kRange20dB);
  int last = -1;
  for (std::size_t i = from; i < Bus().size(); ++i) {
    const sim::I2cTransaction& t = Bus()[i];
    if (t.address == fpga1 && t.written.size() == 1) last = t.written[0];
  }
  EXPECT_EQ(last, in().module.MotFPGA[1]);
  EXPECT_EQ(station_.module().fpgaRegister(1), in().module.MotFPGA[1]);
  EXPECT_EQ(in().flags.CalibTemp, 1);
}

// The bridge goes while the measurement waits for the range to settle: no
// reading comes back, so the drift measured before stays and is measured
// again at the next sweep instead of a drift made of missing samples.
TEST_F(TemperatureTest, AReadingThatNeverCameKeepsTheDriftAndAsksAgain) {
  Commit(MAIN_REFLEVEL, kRange0dB);
  in().module.deltaN = 1.25;
  ui().SetSleeper([this](double) { ctx().ft.close(in().module.FThandle); });

  CalibTempF0(ctx());

  EXPECT_EQ(in().module.deltaN, 1.25);
  EXPECT_EQ(in().flags.CalibTemp, 1);
}

// The bridge goes and comes back (a replug) after the module has run for a
// while: the module's chips kept running, so the drift measured at the new
// bring-up is the drift measured before, not a reading left over from the
// last sweep, which would put every level tens of dB off.
TEST_F(TemperatureTest, TheDriftAfterTheBridgeIsOpenedAgainIsTheModulesDrift) {
  Commit(MAIN_REFLEVEL, kRange0dB);
  station_.bridge().idle(30.0);
  CalibTempF0(ctx());
  const double before = in().module.deltaN;
  SweepMaximum();

  Close_Controller(ctx());
  in().module.ComI2C = 0;
  ASSERT_EQ(Init_Controller(ctx(), nullptr), 1);
  CalibTempF0(ctx());

  EXPECT_NEAR(in().module.deltaN, before, 1.0);
}

// Over one drift cycle a carrier's level holds still when the drift is
// measured before every sweep, and swings with the drift when it is not.
TEST_F(TemperatureTest, CompensationHoldsACarrierThroughADriftCycle) {
  Commit(MAIN_SPAN, 10);
  ui().SetCtrlVal(main_, MAIN_CENTER, 433.92);
  CallCtrlCallback(ui(), main_, MAIN_CENTER, uir::EVENT_COMMIT);
  in().flags.CalibTemp = 1;
  SweepMaximum();  // the first sweep of a plan only clears the trace

  double undrifted = 0.0;
  for (int i = 0; i < 4; ++i) {
    in().flags.CalibTemp = 1;
    undrifted += SweepMaximum() / 4;
  }

  // Slow against a sweep, as a temperature is: the drift hardly moves
  // between the measurement at 0 MHz and the carrier's point.
  constexpr int kSweepsPerCycle = 96;
  constexpr double kAmplitudeDb = 2.0;
  Scene().drift = {kAmplitudeDb, kSweepsPerCycle * SweepBusSeconds()};
  for (const bool compensated : {true, false}) {
    double lowest = 1e9;
    double highest = -1e9;
    for (int i = 0; i <= kSweepsPerCycle; ++i) {
      if (compensated) in().flags.CalibTemp = 1;
      const double level = SweepMaximum();
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
    }
    if (compensated) {
      // Within +-0.5 dB, of which the 8-bit readings take a good part.
      EXPECT_LE(highest - lowest, 1.0);
      EXPECT_NEAR((highest + lowest) / 2, undrifted, 0.5);
    } else {
      EXPECT_GT(highest - lowest, kAmplitudeDb) << "the level ignores the drift";
    }
  }
}

}  // namespace
}  // namespace orv::testing
