// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/quasi_peak.h"

#include <gtest/gtest.h>

#include "platform/uir/runtime.h"
#include "testing/recording_driver.h"
#include "testing/test_chips.h"

namespace orv {
namespace {

constexpr std::uint8_t kPll1 = 0xC0;
constexpr std::uint8_t kRegister1 = 0xB0;
// The detector's address 0xC8 with the read bit set, as it shows in the recorded transactions.
constexpr std::uint8_t kAdc8Read = 0xC9;

using testing::Sink;

class QuasiPeakMeasurement : public ::testing::Test {
 protected:
  QuasiPeakMeasurement() : ctx{in, ui, driver} {
    in.module.AddrPLL = {kPll1, 0xC6, 0xC4, 0};
    in.module.AddrFPGA = {0xB2, kRegister1, 0xB4, 0xB6};
    in.module.MotFPGA = {0x70, 0x49, 0x02, 0x00};
    in.module.FThandle = 1;
    in.buffers.valADC.assign(kTraceCapacity, 0);
    // One divider count per point: points 0 to 100 lie on 16700 to 16800, so the move on from
    // point 7 writes 16708.
    in.plan.NbFreq = 101;
    in.plan.Divider = 16700;
    // The mode in which MesureADCQPeak sends its frames; the last case sets 2 instead and expects
    // an idle bridge.
    in.flags.ScanEnCours = 12;
    ui.SetSleeper([](double) {});
    driver.bus().attach(kPll1, pll);
    driver.bus().attach(kRegister1, fpga);
    driver.bus().attach(0xC8, detector);
  }

  // Dividers written to PLL1 and values written to FPGA register 1, in order.
  std::vector<int> Pll1() const {
    // A PLL frame is the address and two divider bytes, high byte first; the length test keeps
    // shorter and longer frames to the same address out.
    std::vector<int> out;
    for (const auto& f : driver.Frames()) {
      if (f.size() == 3 && f[0] == kPll1) out.push_back((f[1] << 8) | f[2]);
    }
    return out;
  }
  std::vector<int> Register1() const {
    std::vector<int> out;
    for (const auto& f : driver.Frames()) {
      if (f.size() == 2 && f[0] == kRegister1) out.push_back(f[1]);
    }
    return out;
  }
  std::size_t Readings() const {
    // Counts bytes, not transactions: one reading is one byte.
    std::size_t n = 0;
    for (const auto& t : driver.bus().recorded()) n += t.address == kAdc8Read ? t.read.size() : 0;
    return n;
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
  Sink pll, fpga;
  // Gives 77 on a read, which stands apart from the zeros that valADC starts with.
  testing::CountingDetector detector{77, false};
};

TEST_F(QuasiPeakMeasurement, ReadsThePointMovesToTheNextAndDischarges) {
  in.flags.indexQPeak = 7;
  EXPECT_GE(MesureADCQPeak(ctx), 0.0);
  EXPECT_EQ(in.buffers.valADC[7], 77);
  EXPECT_EQ(Readings(), 1u);
  EXPECT_EQ(Pll1(), (std::vector<int>{16700 + 8}));
  // Bit 1 pulsed, the stored register left as it was.
  EXPECT_EQ(Register1(), (std::vector<int>{0x4B, 0x49}));
  EXPECT_EQ(in.module.MotFPGA[1], 0x49);
}

TEST_F(QuasiPeakMeasurement, LastPointSendsPll1BackToTheFirst) {
  // Index 100 is the last of 101 points, so the next divider wraps to 16700 instead of going on to
  // 16801.
  in.flags.indexQPeak = 100;
  MesureADCQPeak(ctx);
  EXPECT_EQ(Pll1(), (std::vector<int>{16700}));
}

TEST_F(QuasiPeakMeasurement, ZeroSpanNeverTouchesPll1) {
  // 500 points mark zero span, where the frequency stays put between readings.
  in.plan.NbFreq = 500;
  in.flags.indexQPeak = 3;
  MesureADCQPeak(ctx);
  EXPECT_TRUE(Pll1().empty());
  EXPECT_EQ(Readings(), 1u);
}

TEST_F(QuasiPeakMeasurement, TemperatureStepAtPointZeroGivesNoPoint) {
  in.flags.indexQPeak = 0;
  // The pending step uses up this call: the flag is cleared, -1 is returned and point 0 keeps its
  // old value.
  in.flags.CalibTemp = 1;
  EXPECT_EQ(MesureADCQPeak(ctx), -1.0);
  EXPECT_EQ(in.flags.CalibTemp, 0);
  EXPECT_EQ(in.buffers.valADC[0], 0);
  // The detector is discharged after the measurement.
  const auto r1 = Register1();
  // Only the last two writes are compared, so the case holds whatever went to register 1 before
  // the discharge.
  ASSERT_GE(r1.size(), 2u);
  EXPECT_EQ(r1[r1.size() - 2], 0x4B);
  EXPECT_EQ(r1.back(), 0x49);
}

TEST_F(QuasiPeakMeasurement, ModeEndedBeforeSendingReadsNothing) {
  in.flags.ScanEnCours = 2;
  in.flags.indexQPeak = 5;
  EXPECT_EQ(MesureADCQPeak(ctx), -1.0);
  EXPECT_TRUE(driver.writes().empty());
  EXPECT_EQ(in.buffers.valADC[5], 0);
}

}  // namespace
}  // namespace orv
