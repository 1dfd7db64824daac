// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sim/module/tests/module_fixture.h"

namespace sim::test {
namespace {

// Checks the chips on the module's bus by sending raw frames and looking at the state they leave
// behind. Every test builds a fresh fixture, whose constructor has already sent the start frames,
// so several expectations are simply the values those frames wrote. Later frames go through the
// host, and results come back through the module's accessors or, for the tuning converter, through
// a bus read.
TEST(Synthesisers, FullFramesSetTheWholeDividerAndShortFramesTheLow15Bits) {
  ModuleFixture f{Scene{}};
  EXPECT_EQ(f.module.synthesiser(0).divider(), 15750u);
  EXPECT_EQ(f.module.synthesiser(1).divider(), 130000u);
  EXPECT_EQ(f.module.synthesiser(2).divider(), 2643u);
  EXPECT_EQ(f.module.synthesiser(1).control(), 0xEF);
  // 0x7BCB is 31691, and control byte 0xEF supplied bits 15 and 16 as 3 << 15 = 98304, which
  // together make 129995.
  f.host.write({0xC6, 0x7B, 0xCB});  // short form: 129995 keeps bits 15 and 16
  EXPECT_EQ(f.module.synthesiser(1).divider(), 129995u);
  EXPECT_EQ(f.module.synthesiser(1).control(), 0xEF);
  const double before = f.module.tunedFrequencyMhz();
  f.host.write({0xC4, 0x0A, 0x53, 0xCE, 0x00});  // PLL3 moves nothing
  EXPECT_DOUBLE_EQ(f.module.tunedFrequencyMhz(), before);
}

// A step of the first divider is worth 0.1 MHz and a step down of the second 0.01 MHz: 16700 and
// 129997 give 95.0 + 0.03 = 95.03 MHz.
TEST(Synthesisers, TunedFrequencyFollowsBothDividers) {
  struct Case {
    std::uint32_t d1, d2;
    double mhz;
  };
  // Start of the 100.03 MHz / 10 MHz plan, its next point, and the two passes
  // of a 200 MHz plan at 5 × 10 kHz steps.
  for (const Case& c :
       {Case{15750, 130000, 0.0}, Case{16700, 129997, 95.03}, Case{16701, 129997, 95.13},
        Case{16750, 130000, 100.0}, Case{16750, 129995, 100.05}, Case{25750, 130000, 1000.0}}) {
    ModuleFixture f{Scene{}};
    // 130000 >> 8 is 507, and the mask leaves 0x7B. Without it bit 7 could be set and the pair
    // would be taken for control bytes.
    f.host.write(
        {0xC6, static_cast<std::uint8_t>((c.d2 >> 8) & 0x7F), static_cast<std::uint8_t>(c.d2)});
    f.host.write({0xC0, static_cast<std::uint8_t>(c.d1 >> 8), static_cast<std::uint8_t>(c.d1)});
    EXPECT_NEAR(f.module.tunedFrequencyMhz(), c.mhz, 1e-9) << c.d1 << " " << c.d2;
  }
}

// Address 0xB2 reaches register 0 and 0xB0 reaches register 1. The start frames write register 0
// twice, 0xF0 then 0x70, so the first check shows the later byte winning.
TEST(Fpga, RegistersHoldTheLastByteWritten) {
  ModuleFixture f{Scene{}};
  EXPECT_EQ(f.module.fpgaRegister(0), 0x70);
  EXPECT_EQ(f.module.fpgaRegister(1), 0x4C);
  EXPECT_EQ(f.module.fpgaRegister(2), 0x02);
  f.host.write({0xB6, 0x02});
  EXPECT_EQ(f.module.fpgaRegister(3), 0x02);
}

TEST(Sram, LoadsThroughTheExpanderOnlyWhileRegister2Bit6IsSet) {
  ModuleFixture f{Scene{}};
  f.host.write({0x40, 0x02, 0x11, 0x22});  // not loading: ignored
  f.host.write({0x40, 0x06, 0x00, 0x00});
  // 0x42 is the start value 0x02 plus bit 6.
  f.host.write({0xB4, 0x42});
  for (std::uint16_t w : {0x0000, 0x0123, 0x0FFF}) {
    f.host.write({0x40, 0x02, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
  }
  f.host.write({0xB4, 0x02});
  // A word that still loaded here would show up as 0x5544 in word 3.
  f.host.write({0x40, 0x02, 0x44, 0x55});
  f.host.write({0x40, 0x06, 0xFF, 0xFF});
  const Sram& sram = f.module.receiver().sram();
  EXPECT_EQ(sram.word(0), 0x0000);
  EXPECT_EQ(sram.word(1), 0x0123);
  EXPECT_EQ(sram.word(2), 0x0FFF);
  EXPECT_EQ(sram.word(3), 0x0000);
  EXPECT_EQ(f.module.expander().registerValue(6), 0xFF);
}

// The start frames leave the expander's direction registers at 0xFF, so 0x1234 never reaches the
// pins and the SRAM stores all ones.
TEST(Sram, PinsLeftAsInputsLoadTheirPullUps) {
  ModuleFixture f{Scene{}};
  f.host.write({0xB4, 0x42});
  f.host.write({0x40, 0x02, 0x34, 0x12});
  EXPECT_EQ(f.module.receiver().sram().word(0), 0xFFFF);
}

TEST(TuningConverter, ReadsVco1TuningVoltageBigEndianRisingWithFrequency) {
  ModuleFixture f{Scene{}};
  int previous = -1;
  for (double mhz : {0.0, 300.0, 600.0, 1000.0}) {
    f.tune(mhz);
    f.host.write({0x90, 0x00});
    const std::vector<std::uint8_t> bytes = f.host.read(0x91, 4);
    const int first = bytes[0] * 256 + bytes[1];
    const int second = bytes[2] * 256 + bytes[3];
    EXPECT_LE(first, 4095);
    EXPECT_NEAR(first, second, 3);
    // Starting previous at -1 makes the first reading exceed 99 too.
    EXPECT_GT(first, previous + 100) << mhz;
    previous = first;
  }
}

TEST(Potentiometers, TakeTheFactorySettingsFromTheirFrames) {
  ModuleFixture f{Scene{}};
  EXPECT_EQ(f.module.potentiometer(0).setting(), f.module.eeprom().at(50));
  EXPECT_EQ(f.module.potentiometer(1).setting(), f.module.eeprom().at(51));
  EXPECT_EQ(f.module.detectorConverter().configuration(), (std::vector<std::uint8_t>{0xAA, 0x01}));
}

TEST(Eeprom, SignatureIdentityAndFaultOverride) {
  ModuleFixture f{Scene{}, 3};
  EXPECT_EQ(f.module.eeprom().at(0), 0x55);
  EXPECT_EQ(f.module.eeprom().at(1), 3);
  Faults faults;
  faults.signature = 0x00;
  f.module.injectFaults(faults);
  EXPECT_EQ(f.module.eeprom().at(0), 0x00);
}

}  // namespace
}  // namespace sim::test
