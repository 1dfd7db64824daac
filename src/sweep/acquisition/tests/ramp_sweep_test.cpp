// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/ramp_sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "link/i2c_encoder.h"
#include "platform/uir/runtime.h"
#include "testing/recording_driver.h"
#include "testing/test_chips.h"

namespace orv {
namespace {

constexpr std::uint8_t kPll1 = 0xC0;
constexpr std::uint8_t kFpga0 = 0xB2;
constexpr std::uint8_t kFpga2 = 0xB4;
constexpr std::uint8_t kAdc8 = 0xC8;
constexpr std::uint8_t kAdc12 = 0x90;
constexpr std::uint8_t kMot0 = 0x5B;  // bits on both sides of the ramp bits
constexpr std::uint8_t kMot2 = 0xA2;
constexpr int kStartDivider = 15750;

using testing::CountingDetector;
using testing::Sink;

// The 12-bit converter answering a scripted list of readings, each more
// significant byte first.
class ScriptedTuningConverter final : public sim::I2cTarget {
 public:
  std::vector<std::uint16_t> readings;
  void writeByte(std::uint8_t, std::uint8_t, double) override {}
  std::uint8_t readByte(std::uint8_t, double) override {
    const std::uint16_t v = readings.at(bytes_ / 2);
    const bool high = bytes_++ % 2 == 0;
    return static_cast<std::uint8_t>(high ? v >> 8 : v & 0xFF);
  }

 private:
  std::size_t bytes_ = 0;
};

std::string Hex(int byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
  return text;
}

// A ramp-ready instrument on a recording bridge with stand-ins for the
// chips a ramp and a calibration reach. Fresh for every case.
struct RampRig {
  RampRig() : ctx{in, ui, driver} {
    in.module.AddrPLL = {kPll1, 0xC6, 0xC4, 0};
    in.module.AddrFPGA = {kFpga0, 0xB0, kFpga2, 0xB6};
    in.module.MotFPGA = {kMot0, 0x00, kMot2, 0x00};
    in.module.FThandle = 1;
    in.buffers.valADC.assign(kTraceCapacity, 0xEE);
    in.plan.Divider = kStartDivider;
    in.flags.ScanEnCours = 1;
    in.flags.Calib = 0;
    in.flags.CalibTemp = 0;
    driver.bus().attach(kPll1, pll1);
    driver.bus().attach(kFpga0, fpga0);
    driver.bus().attach(kFpga2, fpga2);
    driver.bus().attach(kAdc8, detector);
    driver.bus().attach(kAdc12, tuning);
  }

  std::vector<int> Pll1Dividers() const {
    std::vector<int> out;
    for (const auto& t : driver.bus().recorded()) {
      if (t.address == kPll1 && t.written.size() == 2) {
        out.push_back((t.written[0] << 8) | t.written[1]);
      }
    }
    return out;
  }
  std::size_t BytesReadFrom(std::uint8_t readAddress) const {
    std::size_t n = 0;
    for (const auto& t : driver.bus().recorded()) n += t.address == readAddress ? t.read.size() : 0;
    return n;
  }
  // The bus's transactions in order: "address:last byte written" for writes
  // and "address:read n" for reads.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& t : driver.bus().recorded()) {
      if (!t.read.empty()) {
        out.push_back(Hex(t.address) + ":read " + std::to_string(t.read.size()));
      } else {
        out.push_back(Hex(t.address) + ":" + (t.written.empty() ? "-" : Hex(t.written.back())));
      }
    }
    return out;
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
  Sink pll1, fpga0, fpga2;
  CountingDetector detector;
  ScriptedTuningConverter tuning;
};

struct RampPlan {
  unsigned points;
  unsigned sweep;
  std::uint8_t divisor;
  std::size_t samples;
};

TEST(RampSweep, EachPlanRunsAtItsDivisorReadsItsSamplesAndRestoresTheNormalDivisor) {
  const RampPlan plans[] = {
      {1001, 0, 15, 1024}, {1001, 1, 29, 1024}, {1001, 2, 59, 1024},
      {501, 0, 29, 512},   {501, 1, 59, 512},
  };
  for (const RampPlan& p : plans) {
    SCOPED_TRACE(::testing::Message() << p.points << " points, sweep " << p.sweep);
    EXPECT_EQ(RampDivisor(p.points, p.sweep), p.divisor);
    EXPECT_EQ(RampSamples(p.points), p.samples);

    RampRig rig;
    EXPECT_GE(DemandeADC8bRampe(rig.ctx, p.points, p.sweep), 0.0);

    // PLL1 to the first point, then the ramp as one stream and one read.
    ASSERT_EQ(rig.driver.writes().size(), 2u);
    EXPECT_EQ(rig.driver.readCalls(), 1u);
    const auto& stream = rig.driver.writes()[1];
    ASSERT_GE(stream.size(), 7u);
    EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 3),
              (std::vector<std::uint8_t>{0x86, p.divisor, 0x00}));
    EXPECT_EQ(std::vector<std::uint8_t>(stream.end() - 4, stream.end()),
              (std::vector<std::uint8_t>{0x86, 0x0F, 0x00, 0x87}));
    // Nothing but the four register writes and the one read in between.
    EXPECT_EQ(stream.size(), 3 + 4 * (15 + 2 * 12) + (36 + 11 * p.samples) + 4);

    const std::vector<std::string> expected{
        "C0:" + Hex(kStartDivider),         "B2:" + Hex((kMot0 & 0x0F) | 0x80),
        "B4:" + Hex(kMot2 | 0x08),          "C9:read " + std::to_string(p.samples),
        "B2:" + Hex((kMot0 & 0x0F) | 0x40), "B4:" + Hex(kMot2 & 0xF7),
    };
    EXPECT_EQ(rig.Sequence(), expected);
    EXPECT_EQ(rig.Pll1Dividers(), std::vector<int>{kStartDivider & 0x7FFF});

    // Readings in time order from the front; what lies beyond is left alone.
    const auto& v = rig.in.buffers.valADC;
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[300], 300 % 256);
    EXPECT_EQ(v[p.samples - 1], (p.samples - 1) % 256);
    EXPECT_EQ(v[p.samples], 0xEE);
    EXPECT_EQ(rig.in.module.MotFPGA, (std::array<std::uint8_t, 4>{kMot0, 0x00, kMot2, 0x00}));
    EXPECT_EQ(rig.in.module.RunI2C, 0);
  }
}

TEST(RampSweep, QueuedOperatorFramesLeaveBeforeTheRamp) {
  RampRig rig;
  std::vector<std::uint8_t> frame;
  FrameBuffer queued(frame, 0);
  const std::array<std::uint8_t, 2> reg1{0xB0, 0x33};
  BufferTrame(queued, reg1);
  rig.in.module.buffCommande = frame;
  rig.in.module.nbOcPret = static_cast<int>(queued.position());

  DemandeADC8bRampe(rig.ctx, 1001, 0);
  ASSERT_EQ(rig.driver.writes().size(), 3u);
  EXPECT_EQ(rig.driver.writes()[0], frame);
  EXPECT_EQ(rig.in.module.nbOcPret, 0);
  EXPECT_EQ(rig.Sequence().front(), "B0:33");
}

TEST(RampSweep, PlanReadMidChangeReturnsAtOnceWithoutTouchingTheBridge) {
  const std::pair<unsigned, unsigned> halfChanged[] = {{5001, 0}, {1001, 3}, {501, 5}};
  for (const auto& [points, sweep] : halfChanged) {
    SCOPED_TRACE(::testing::Message() << points << " points, sweep " << sweep);
    RampRig rig;
    rig.in.flags.Calib = 1;
    rig.in.module.buffCommande = {0x87};
    rig.in.module.nbOcPret = 1;
    EXPECT_EQ(DemandeADC8bRampe(rig.ctx, points, sweep), 0.0);
    EXPECT_TRUE(rig.driver.writes().empty());
    EXPECT_EQ(rig.driver.readCalls(), 0u);
    EXPECT_EQ(rig.in.module.nbOcPret, 1);
    EXPECT_EQ(rig.in.flags.Calib, 1);
  }
}

TEST(RampSweep, ModeLeftWhileTheStreamIsBuiltSendsNothingAndDrawsNothing) {
  RampRig rig;
  // The operator picks a stepped plan just as PLL1 takes the first point.
  rig.pll1.onWrite = [&rig] { rig.in.flags.ScanEnCours = 2; };
  EXPECT_EQ(DemandeADC8bRampe(rig.ctx, 1001, 0), -1.0);
  EXPECT_EQ(rig.driver.writes().size(), 1u);  // the PLL1 frame only
  EXPECT_EQ(rig.driver.readCalls(), 0u);
  EXPECT_EQ(rig.BytesReadFrom(kAdc8 | 1), 0u);
  EXPECT_EQ(rig.in.buffers.valADC[0], 0xEE);
  EXPECT_EQ(rig.in.module.RunI2C, 0);
}

// Raw readings of a tuning curve with a dip in the middle and a first
// point above its neighbour; each point is read twice, the second reading
// one count higher.
std::vector<std::uint16_t> TuningReadings(std::vector<std::uint16_t>& means) {
  means.resize(1024);
  for (int i = 0; i < 1024; ++i) means[i] = static_cast<std::uint16_t>(800 + 3 * i);
  means[0] = 820;           // above points 1 to 6
  means[500] = means[490];  // a dip: points 490..499 fall to it
  std::vector<std::uint16_t> readings;
  for (std::uint16_t m : means) {
    readings.push_back(m);
    readings.push_back(static_cast<std::uint16_t>(m + 1));
  }
  return readings;
}

TEST(RampCalibration, StepsPll1ByOneMegahertzAndLeavesAMonotonicTableRelativeToItsStart) {
  RampRig rig;
  std::vector<std::uint16_t> means;
  rig.tuning.readings = TuningReadings(means);
  rig.in.flags.Calib = 1;

  EXPECT_GE(DemandeADC8bRampe(rig.ctx, 1001, 0), 0.0);
  EXPECT_EQ(rig.in.flags.Calib, 0);

  // PLL1 at the start, 1024 one-MHz steps, back to the start, then the ramp's
  // own first point.
  const std::vector<int> dividers = rig.Pll1Dividers();
  ASSERT_EQ(dividers.size(), 1u + 1024u + 1u + 1u);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(dividers[1 + i], kStartDivider + 10 * i) << i;
  EXPECT_EQ(dividers[0], kStartDivider);
  EXPECT_EQ(dividers[1025], kStartDivider);
  EXPECT_EQ(dividers[1026], kStartDivider);
  EXPECT_EQ(rig.BytesReadFrom(kAdc12 | 1), 4096u);
  EXPECT_EQ(rig.driver.readCalls(), 2u);  // the calibration's one read, the ramp's one

  const auto& table = rig.in.module.tabCalib;
  EXPECT_EQ(table[0], 0);
  for (int k = 1; k <= 1021; ++k) ASSERT_LE(table[k - 1], table[k]) << k;
  EXPECT_EQ(table[1022], 0);
  EXPECT_EQ(table[1023], 0);

  // Each entry is the smallest reading from it to the top, less the start's.
  const int base = means[1];
  EXPECT_EQ(table[1], 0);
  EXPECT_EQ(table[6], means[6] - base);  // 818: still below the first point's 820
  EXPECT_EQ(table[7], means[7] - base);
  EXPECT_EQ(table[489], means[489] - base);
  for (int k = 490; k <= 500; ++k) EXPECT_EQ(table[k], means[490] - base) << k;
  EXPECT_EQ(table[501], means[501] - base);
  EXPECT_EQ(table[1021], means[1021] - base);

  // The VCO's loop stays open for the ramp: register 2 keeps bits 0 and 3,
  // register 0 went out with its ramp bits clear and stays stored as it was.
  EXPECT_EQ(rig.in.module.MotFPGA[2], kMot2 | 0x09);
  EXPECT_EQ(rig.in.module.MotFPGA[0], kMot0);
  const std::vector<std::string> sequence = rig.Sequence();
  ASSERT_GE(sequence.size(), 3u);
  EXPECT_EQ(sequence[1], "B4:" + Hex(kMot2 | 0x09));
  EXPECT_EQ(sequence[2], "B2:" + Hex(kMot0 & 0x4F));
}

// The operator leaves the ramp as the calibration begins: the ramp controls
// of register 2 must not be set afterwards, or they stay set in stepped mode.
TEST(RampCalibration, RampLeftAsItBeginsLeavesTheRampControlsClear) {
  RampRig rig;
  rig.in.flags.Calib = 1;
  rig.pll1.onWrite = [&rig] { rig.in.flags.ScanEnCours = 2; };
  EXPECT_EQ(DemandeADC8bRampe(rig.ctx, 1001, 0), -1.0);
  EXPECT_EQ(rig.in.module.MotFPGA[2] & 0x09, 0);
  for (const std::string& frame : rig.Sequence()) EXPECT_NE(frame, "B4:" + Hex(kMot2 | 0x09));
  EXPECT_EQ(rig.in.flags.Calib, 1) << "measured when the ramp is chosen again";
}

TEST(RampCalibration, HalfRampShapesOnlyItsOwnEntries) {
  std::array<std::uint16_t, 1024> table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = static_cast<std::uint16_t>(2000 + k);
  table[100] = 1900;  // dips below every earlier entry
  ShapeTuningTable(table, 512);
  for (int k = 0; k <= 100; ++k) EXPECT_EQ(table[k], 0) << k;
  EXPECT_EQ(table[101], 2101 - 1900);
  EXPECT_EQ(table[509], 2509 - 1900);
  EXPECT_EQ(table[510], 0);
  EXPECT_EQ(table[511], 0);
  EXPECT_EQ(table[512], 2512);  // beyond the half ramp: untouched
}

}  // namespace
}  // namespace orv
