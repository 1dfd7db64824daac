// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/stepped_sweep.h"

#include <gtest/gtest.h>

#include "platform/uir/runtime.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "testing/recording_driver.h"
#include "testing/test_chips.h"

namespace orv {
namespace {

constexpr std::uint8_t kPll1 = 0xC0;
constexpr std::uint8_t kPll2 = 0xC6;
constexpr std::uint8_t kAdc8 = 0xC8;

using testing::CountingDetector;
using testing::Sink;

struct PllWrite {
  std::uint8_t address;
  int divider;
};

class SteppedSweepTest : public ::testing::Test {
 protected:
  SteppedSweepTest() : ctx{in, ui, driver} {
    in.module.AddrPLL = {kPll1, kPll2, 0xC4, 0};
    in.module.AddrFPGA = {0xB2, 0xB0, 0xB4, 0xB6};
    in.module.FThandle = 1;
    in.buffers.valADC.assign(kTraceCapacity, 0);
    in.buffers.valADC1.assign(kTraceCapacity, 0);
    // A stepped mode. DemandeADC8bPLL sends the sweep only while it holds;
    // ModeChangedWhileBuildingSendsNothing sets 1 to show the refusal.
    in.flags.ScanEnCours = 2;
    driver.bus().attach(kPll1, pll);
    driver.bus().attach(kPll2, pll2);
    driver.bus().attach(kAdc8, detector);
  }

  // Keeps both PLLs in one list in bus order, so a case can check where the PLL2 steps fall among
  // the PLL1 points. Only writes of two data bytes count as dividers.
  std::vector<PllWrite> pllWrites() const {
    std::vector<PllWrite> out;
    for (const auto& t : driver.bus().recorded()) {
      if ((t.address == kPll1 || t.address == kPll2) && t.written.size() == 2) {
        out.push_back({t.address, (t.written[0] << 8) | t.written[1]});
      }
    }
    return out;
  }
  std::size_t detectorReads() const {
    std::size_t n = 0;
    for (const auto& t : driver.bus().recorded())
      n += (t.address == (kAdc8 | 1)) ? t.read.size() : 0;
    return n;
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
  Sink pll, pll2;
  CountingDetector detector;
};

TEST_F(SteppedSweepTest, WidestPlanStepsPll1ByTwoAndSplitsTheWrite) {
  in.plan.OffsetPLL2 = 0;
  // The last three arguments are the PLL1 step per point, the PLL2 step per pass and the idle
  // groups per point. A PLL2 step of 10 gives a single pass, 5 gives two and 1 gives ten.
  const double r = DemandeADC8bPLL(ctx, 15750, 5001, 2, 10, 2);
  EXPECT_GE(r, 0.0);

  // 51-byte PLL writes, 3-byte idle groups, 47-byte reads, send-immediate.
  const std::size_t expected = 51 + 5001 * (51 + 2 * 3 + 47) + 51 + 1;
  ASSERT_EQ(driver.writes().size(), 2u);
  EXPECT_EQ(driver.writes()[0].size(), kMaxWriteBytes);
  // The expected size is 51 + 5001 * 104 + 52 = 520207 bytes. The first write is filled to the
  // limit and the second carries the rest, with nothing lost or repeated at the cut.
  EXPECT_EQ(driver.writes()[0].size() + driver.writes()[1].size(), expected);

  const auto writes = pllWrites();
  ASSERT_EQ(writes.size(), 1u + 5001u + 1u);
  EXPECT_EQ(writes.front().address, kPll2);
  // The two divider bytes carry 15 bits, so 130000 shows up as 31696.
  EXPECT_EQ(writes.front().divider, 130000 & 0x7FFF);
  for (int i = 0; i < 5001; ++i) {
    ASSERT_EQ(writes[1 + i].address, kPll1);
    ASSERT_EQ(writes[1 + i].divider, 15750 + 2 * i);
  }
  // The sweep ends by putting PLL1 back on its first point, ready for the next one.
  EXPECT_EQ(writes.back().divider, 15750);
  EXPECT_EQ(detectorReads(), 5001u);
  EXPECT_EQ(in.buffers.valADC[0], 0);
  // The detector's count wraps at 256, so reading 300 is stored as 44.
  EXPECT_EQ(in.buffers.valADC[300], 300 % 256);
}

TEST_F(SteppedSweepTest, TwoPassesInterleaveIntoFrequencyOrder) {
  in.plan.OffsetPLL2 = 3;
  // Two passes of 2001 PLL1 points give 4002 readings, one more than the 4001 points asked for.
  DemandeADC8bPLL(ctx, 16000, 4001, 1, 5, 4);

  std::vector<int> pll2;
  for (const auto& w : pllWrites()) {
    if (w.address == kPll2) pll2.push_back(w.divider);
  }
  const int o = 3;
  const std::vector<int> expectedPll2{(130000 - o) & 0x7FFF, (130000 - o - 5) & 0x7FFF,
                                      (130000 - o - 10) & 0x7FFF, (130000 - o) & 0x7FFF};
  // Pass 0 at 130000 - o, pass 1 at 130000 - o - 5; the step after the last
  // pass and the return to nominal follow the loop as written.
  ASSERT_GE(pll2.size(), 3u);
  EXPECT_EQ(pll2[0], expectedPll2[0]);
  EXPECT_EQ(pll2[1], expectedPll2[1]);
  EXPECT_EQ(pll2.back(), expectedPll2[3]);
  EXPECT_EQ(detectorReads(), 4002u);

  const unsigned perPll1 = 2001;
  // Pass 0 fills the even points and pass 1 the odd ones. For k = 97, point 194 holds reading 97,
  // and point 195 holds reading 2098, stored as 50.
  for (unsigned k = 0; k < perPll1; k += 97) {
    EXPECT_EQ(in.buffers.valADC[2 * k], k % 256) << k;
    EXPECT_EQ(in.buffers.valADC[2 * k + 1], (perPll1 + k) % 256) << k;
  }
}

TEST_F(SteppedSweepTest, TenPassesGiveOneHundredTenReadingsForOneHundredOnePoints) {
  DemandeADC8bPLL(ctx, 16000, 101, 1, 1, 380);
  // Each of the ten passes reads both ends of its range: 100 / 10 + 1 = 11 readings.
  EXPECT_EQ(detectorReads(), 110u);
  std::size_t pll2Steps = 0;
  for (const auto& w : pllWrites()) pll2Steps += (w.address == kPll2);
  EXPECT_EQ(pll2Steps, 1u + 10u + 1u);  // start, a step after each pass, back to nominal
  // Point 10 is pass 0's second PLL1 point: reading 1.
  EXPECT_EQ(in.buffers.valADC[10], 1);
  // Pass 0 takes readings 0 to 10, so pass 1 opens with reading 11, which belongs right after
  // point 0.
  EXPECT_EQ(in.buffers.valADC[1], 11);  // pass 1, first point
}

TEST_F(SteppedSweepTest, ZeroSpanProgramsPll1OnceAndReadsFiveHundredTimes) {
  DemandeADC8bPLL(ctx, 16750, kZeroSpanPoints, 1, 10, 20);
  std::size_t pll1Writes = 0;
  for (const auto& w : pllWrites()) pll1Writes += (w.address == kPll1);
  // The single write also shows that no return to the first point follows, unlike in a real span.
  EXPECT_EQ(pll1Writes, 1u);
  EXPECT_EQ(detectorReads(), 500u);
}

TEST(SteppedStream, NoIdleGroupsWithoutDelay) {
  Instrument in;
  in.module.AddrPLL = {kPll1, kPll2, 0xC4, 0};
  std::vector<std::uint8_t> buffer;
  const auto withDelay = BuildSteppedStream(buffer, in, 0, 15750, 11, 1, 10, 5);
  const auto without = BuildSteppedStream(buffer, in, 0, 15750, 11, 1, 10, 0);
  // Five groups of 3 bytes at each of 11 points make 165 bytes. Only the sizes are compared, since
  // both calls build into the same buffer.
  EXPECT_EQ(withDelay.bytes - without.bytes, 11u * 5u * 3u);
  EXPECT_EQ(without.bytes, 51u + 11u * (51u + 47u) + 51u + 1u);
}

TEST_F(SteppedSweepTest, ModeChangedWhileBuildingSendsNothing) {
  // 1 is the ramp mode. The PLL2 and PLL1 settings travel inside the stream, so a refused sweep
  // leaves the oscillators untouched too.
  in.flags.ScanEnCours = 1;
  EXPECT_EQ(DemandeADC8bPLL(ctx, 15750, 5001, 2, 10, 2), -1.0);
  EXPECT_TRUE(driver.writes().empty());
  EXPECT_EQ(driver.readCalls(), 0u);
}

TEST_F(SteppedSweepTest, QueuedOperatorFramesLeaveBeforeTheSweep) {
  in.module.buffCommande.assign(kCommandQueueBytes, 0);
  in.module.buffCommande[0] = 0x80;
  in.module.buffCommande[1] = 0x03;
  in.module.buffCommande[2] = 0x03;
  // The queue is allocated at full size, and this count says how much of it is pending: just 3
  // bytes go out, in a write of their own, and the count returns to 0.
  in.module.nbOcPret = 3;
  DemandeADC8bPLL(ctx, 15750, 11, 1, 10, 0);
  ASSERT_GE(driver.writes().size(), 2u);
  EXPECT_EQ(driver.writes()[0], (std::vector<std::uint8_t>{0x80, 0x03, 0x03}));
  EXPECT_EQ(in.module.nbOcPret, 0);
}

}  // namespace
}  // namespace orv
