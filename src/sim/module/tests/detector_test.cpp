// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "sim/module/tests/level_decoder.h"
#include "sim/module/tests/module_fixture.h"

namespace sim::test {
namespace {

// Checks the detector by reading its codes over the bus and turning them back into dBm with
// LevelDecoder, which knows only the module's calibration page. A typical test places emitters in
// a scene, tunes and selects filter and range through the fixture, lets simulated time pass so the
// reading settles, then compares the decoded level with the emitter's. The index into kFilterCodes
// is the calibration row, so a code and its row must be kept paired: filter code 3 decodes with
// row 1.
constexpr std::array<int, 3> kFilterCodes{0, 3, 2};  // calibration rows 0, 1, 2
constexpr std::array<int, 3> kRangeCodes{0x28, 0x48, 0x18};

TEST(Detector, CarrierDecodesBackToItsLevelWithEachFilterAndRange) {
  ModuleFixture f{sceneWith({{433.92, -37.0}})};
  const LevelDecoder decoder(f.module.eeprom());
  f.tune(433.92);
  for (int row = 0; row < 3; ++row) {
    for (int range : kRangeCodes) {
      f.set(kFilterCodes[row], range);
      f.host.wait(1e-3);
      const int code = f.host.readDetector();
      EXPECT_NEAR(decoder.level(row, range, code), -37.0, 1.0)
          << "filter row " << row << " range " << range << " code " << code;
    }
  }
}

// The decoder derives both corrections from calibration bytes alone, so agreement with the build's
// errors shows that the page and the simulated hardware describe the same module.
TEST(Detector, RangeCorrectionsRecordTheFactoryErrors) {
  for (std::uint8_t identity : {2, 3}) {
    ModuleFixture f{Scene{}, identity};
    const LevelDecoder decoder(f.module.eeprom());
    const ModuleBuild& build = f.module.receiver().build();
    EXPECT_NEAR(decoder.corAtte, build.attenuatorErrorDb, 0.3);
    EXPECT_NEAR(decoder.corAmpli, build.preamplifierErrorDb, 0.3);
  }
}

TEST(Detector, SaturatesAboveTheRangeTop) {
  ModuleFixture f{sceneWith({{100.0, 18.0}})};
  f.tune(100.0);
  // Range 0x48 has no correction and its top calibration code stands for 0 dBm, so 18 dBm is off
  // the scale. Range 0x28 adds about 20 dB, which puts the same carrier near -2 dBm on the row.
  f.set(0, 0x48);
  f.host.wait(1e-3);
  EXPECT_EQ(f.host.readDetector(), 255);
  f.set(0, 0x28);  // the attenuator brings it back into range
  f.host.wait(1e-3);
  const LevelDecoder decoder(f.module.eeprom());
  EXPECT_NEAR(decoder.level(0, 0x28, f.host.readDetector()), 18.0, 1.0);
}

TEST(Detector, NoiseFloorFollowsResolutionBandwidth) {
  Scene scene;
  scene.noiseFigureDb = 25.0;
  ModuleFixture f{scene};
  const LevelDecoder decoder(f.module.eeprom());
  f.tune(300.0);
  auto floorDbm = [&](int row) {
    f.set(kFilterCodes[row], 0x18, 1);  // preamplifier, 1 kHz video filter
    f.host.wait(5e-3);
    double sum = 0.0;
    for (int i = 0; i < 40; ++i) {
      f.host.wait(1e-3);
      // Averages decibel values, not powers, which is why the expected floor below subtracts the
      // log-scale noise bias.
      sum += decoder.level(row, 0x18, f.host.readDetector());
    }
    return sum / 40;
  };
  const double wide = floorDbm(0);
  const double medium = floorDbm(1);
  const double narrow = floorDbm(2);
  // Thermal floor + 25 dB noise figure in 1 MHz, read on the log scale.
  EXPECT_NEAR(wide, thermalFloorDbm(25.0, 1e6) - kLogNoiseBiasDb, 1.5);
  // The ratio of 1 MHz to 120 kHz is 8.33, or 9.2 dB less noise.
  EXPECT_NEAR(wide - medium, 10.0 * std::log10(1e6 / 120e3), 1.0);
  EXPECT_LT(narrow, medium - 3.0);  // partly masked by the detector's own bottom
  // Without the preamplifier the floor sits at the detector's bottom, codes near 0.
  f.set(0, 0x48, 1);
  f.host.wait(5e-3);
  EXPECT_LT(f.host.readDetector(), 40);
}

TEST(Detector, NarrowVideoFilterSmoothsNoise) {
  ModuleFixture f{Scene{}};
  f.tune(300.0);
  // Returns the standard deviation of 200 codes, as the root of the mean square less the squared
  // mean. At the default divisor a one-byte read takes 25 bit periods, about 67 us, so samples lie
  // roughly 87 us apart.
  auto spread = [&](int videoCode) {
    f.set(0, 0x18, videoCode);
    f.host.wait(5e-3);
    double sum = 0.0, sum2 = 0.0;
    for (int i = 0; i < 200; ++i) {
      f.host.wait(2e-5);
      const double v = f.host.readDetector();
      sum += v;
      sum2 += v * v;
    }
    return std::sqrt(sum2 / 200 - (sum / 200) * (sum / 200));
  };
  EXPECT_GT(spread(0), 3.0 * spread(1));
}

TEST(Detector, CarrierIsAsWideAsTheResolutionFilter) {
  ModuleFixture f{sceneWith({{500.0, -30.0}})};
  const LevelDecoder decoder(f.module.eeprom());
  f.set(0, 0x48);
  auto levelAt = [&](double mhz) {
    f.tune(mhz);
    f.host.wait(1e-3);
    return decoder.level(0, 0x48, f.host.readDetector());
  };
  // Half a megahertz off is the edge of the 1 MHz filter, where the carrier reads 3 dB down; at 3
  // MHz off it must have lost 30 dB.
  EXPECT_NEAR(levelAt(500.5), -33.0, 1.0);
  EXPECT_NEAR(levelAt(499.5), -33.0, 1.0);
  EXPECT_LT(levelAt(503.0), -60.0);
}

TEST(PeakDetector, CatchesAPulseWhenOneFallsInTheDwell) {
  Scene scene;
  scene.pulsed.push_back({868.3, -40.0, 10.0, 100.0, 5000.0});
  ModuleFixture f{scene};
  const LevelDecoder decoder(f.module.eeprom());
  f.set(0, 0x48);
  // Tuning and the first read take only about 0.24 ms of bus time, so that reading falls well
  // before the pulse at 5 ms.
  f.host.wait(10e-3 - std::fmod(f.host.now(), 10e-3));  // at a period start, pulse 5 ms later
  f.tune(868.3);
  EXPECT_LT(decoder.level(0, 0x48, f.host.readDetector()), -70.0);
  // The window runs from about 0.24 to 12.24 ms into the period and holds the pulse at 5 ms but
  // not the next at 15 ms.
  f.host.wait(12e-3);  // a whole period: one pulse inside
  EXPECT_NEAR(decoder.level(0, 0x48, f.host.readDetector()), -40.0, 1.0);
}

TEST(QuasiPeak, PulsedReadsBelowItsPeakAndCarrierEqual) {
  struct Case {
    bool pulsed;
    double minBelowDb, maxBelowDb;
  };
  for (const Case& c : {Case{false, -1.0, 1.0}, Case{true, 3.0, 30.0}}) {
    Scene scene;
    if (c.pulsed) {
      scene.pulsed.push_back({150.0, -30.0, 10.0, 10.0, 0.0});
    } else {
      scene.cw.push_back({150.0, -30.0});
    }
    ModuleFixture f{scene};
    const LevelDecoder decoder(f.module.eeprom());
    f.tune(150.0);
    f.set(3, 0x48);
    // Three pulse periods, so the peak reading has seen a pulse even though each lasts only 10 us.
    f.host.wait(30e-3);
    const double peak = decoder.level(1, 0x48, f.host.readDetector());
    // 0x49 and 0x4B both keep the range bits 0x48, so the two readings decode with the same
    // correction and their difference comes from the detector alone.
    f.host.write({0xB0, 0x49});  // quasi-peak detector
    f.host.write({0xB0, 0x4B});  // discharge pulse
    f.host.wait(1e-3);
    f.host.write({0xB0, 0x49});
    f.host.wait(0.5);
    const double quasiPeak = decoder.level(1, 0x48, f.host.readDetector());
    EXPECT_NEAR(peak, -30.0, 1.0);
    EXPECT_GE(peak - quasiPeak, c.minBelowDb) << c.pulsed;
    EXPECT_LE(peak - quasiPeak, c.maxBelowDb) << c.pulsed;
  }
}

TEST(Drift, MovesTheZeroReferenceAndCarriersTogetherAndCompensationCancelsIt) {
  Scene scene;
  scene.cw.push_back({200.0, -37.0});
  scene.drift = {2.0, 600.0};
  ModuleFixture f{scene};
  const LevelDecoder decoder(f.module.eeprom());
  f.set(0, 0x28);
  auto measureAt = [&](double t) {
    // wait() only adds to the host's clock, so minutes of drift cost no real time, but calls must
    // come in increasing t.
    f.host.wait(t - f.host.now());
    f.tune(0.0);
    f.host.wait(10e-3);
    double sum = 0.0;
    for (std::uint8_t v : f.host.read(0xC9, 50)) sum += v;
    const int reference = static_cast<int>(sum) / 50;
    // The shift of the 0 MHz reference from its calibrated level, both taken on segment 1 of row
    // 0.
    const double deltaN = decoder.rows[0].segmentLevel(1, reference) - decoder.corTemp[0];
    f.tune(200.0);
    f.host.wait(1e-3);
    const int carrier = f.host.readDetector();
    return std::pair{deltaN, carrier};
  };
  const auto [warmDelta, warmCode] = measureAt(150.0);  // drift at +2 dB
  const auto [coldDelta, coldCode] = measureAt(450.0);  // drift at -2 dB
  // The drift swings 4 dB between the two times, and segment 1 carries a temperature weight of
  // 0.95, hence 3.8 dB.
  EXPECT_NEAR(warmDelta - coldDelta, 0.95 * 4.0, 0.6);
  const double warmRaw = decoder.level(0, 0x28, warmCode);
  const double coldRaw = decoder.level(0, 0x28, coldCode);
  // With no deltaN the drift stays in the result. At this range the carrier lies near -57 dBm on
  // the row, in a segment weighted 0.8, so about 3 dB is expected.
  EXPECT_GT(warmRaw - coldRaw, 2.5);
  EXPECT_NEAR(decoder.level(0, 0x28, warmCode, warmDelta), -37.0, 1.0);
  EXPECT_NEAR(decoder.level(0, 0x28, coldCode, coldDelta), -37.0, 1.0);
}

}  // namespace
}  // namespace sim::test
