// SPDX-License-Identifier: GPL-3.0-or-later
// Ramp sweeps through the whole chain on the simulated module: the planner
// switches to the ramp, the oscillator is calibrated and its table loaded,
// the ramp is read and the trace computation aligns it with DecalRapid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sweep/acquisition/tests/ramp_station.h"

namespace orv {
namespace {

using testing::kCarrierDbm;
using testing::kCarrierMhz;
using testing::RampStation;

// The carrier on its nearest 1 MHz point, not a neighbour, at its level.
// Only the carrier's surroundings are searched: a span from 0 MHz also shows
// the local oscillator's own leak at its first point.
::testing::AssertionResult CarrierInPlace(RampStation& s) {
  constexpr int kAround = 20;  // points either side
  const auto& niv = s.in().buffers.niv;
  const int expected = s.PointOf(kCarrierMhz);
  const auto from = niv.begin() + (expected - kAround);
  const auto top = std::max_element(from, from + 2 * kAround + 1);
  const int found = static_cast<int>(top - niv.begin());
  if (found != expected) {
    return ::testing::AssertionFailure()
           << "highest level near the carrier " << *top << " dB at point " << found << " ("
           << s.in().plan.Offset + found / static_cast<double>(s.in().plan.Pas)
           << " MHz), expected at point " << expected << " which reads " << niv[expected] << " dB";
  }
  if (niv[expected] < kCarrierDbm - 2.0 || niv[expected] > kCarrierDbm + 2.0) {
    return ::testing::AssertionFailure() << "carrier reads " << niv[expected] << " dB";
  }
  return ::testing::AssertionSuccess();
}

struct RampCase {
  int span;
  int sweep;
  double centre;
};

constexpr RampCase kRampPlans[] = {
    {1000, 0, 500.0}, {1000, 1, 500.0}, {1000, 2, 500.0}, {500, 0, 400.0}, {500, 1, 400.0},
};

class RampEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(RampEndToEnd, CarrierLandsOnItsOwnPointAtItsLevelForEveryRampPlan) {
  RampStation s(GetParam(), testing::Drive::Stepwise);
  ASSERT_TRUE(s.up());
  for (const RampCase& c : kRampPlans) {
    SCOPED_TRACE(::testing::Message() << c.span << " MHz, sweep " << c.sweep);
    s.Choose(c.span, c.sweep, c.centre);
    ASSERT_EQ(s.in().flags.ScanEnCours, 1);
    ASSERT_EQ(s.in().flags.Calib, 1);
    // The first ramp after a plan calibrates and clears the screen; the
    // second is drawn.
    EXPECT_GT(s.Sweep(), 0.0);
    EXPECT_EQ(s.in().flags.Calib, 0);
    EXPECT_GT(s.Sweep(), 0.0);
    EXPECT_TRUE(CarrierInPlace(s));
  }
}

TEST_P(RampEndToEnd, CalibrationLoadsTheShapedTableIntoTheModule) {
  RampStation s(GetParam(), testing::Drive::Stepwise);
  ASSERT_TRUE(s.up());
  s.Choose(1000, 0, 500.0);
  s.Sweep();
  const auto& table = s.in().module.tabCalib;
  EXPECT_EQ(table[0], 0);
  EXPECT_GT(table[1021], table[0]);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.begin() + 1022));
  for (std::size_t k = 0; k < table.size(); ++k) {
    ASSERT_EQ(s.module().receiver().sram().word(k), table[k]) << k;
  }
  // The ramp ends with the oscillator back under PLL1 and its loop open
  // for the next ramp.
  EXPECT_EQ(s.module().fpgaRegister(0) & 0xC0, 0x40);
  EXPECT_EQ(s.module().fpgaRegister(2) & 0x09, 0x01);
}

TEST_P(RampEndToEnd, WithoutTheCalibrationTheCarrierIsNotWhereItShouldBe) {
  RampStation s(GetParam(), testing::Drive::Stepwise);
  ASSERT_TRUE(s.up());
  s.Choose(1000, 0, 500.0);
  s.in().flags.Calib = 0;  // the all-zero table of bring-up stays in the SRAM
  s.Sweep();
  s.Sweep();
  EXPECT_FALSE(CarrierInPlace(s));
}

TEST_P(RampEndToEnd, AShiftOnePointOffPutsTheCarrierOnANeighbour) {
  for (const int error : {-1, 1}) {
    RampStation s(GetParam(), testing::Drive::Stepwise);
    ASSERT_TRUE(s.up());
    s.in().module.DecalRapid[0] += error;
    s.Choose(1000, 0, 500.0);
    s.Sweep();
    s.Sweep();
    EXPECT_FALSE(CarrierInPlace(s)) << "shift off by " << error;
  }
}

INSTANTIATE_TEST_SUITE_P(ModuleIdentities, RampEndToEnd, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Identity" + std::to_string(info.param); });

}  // namespace
}  // namespace orv
