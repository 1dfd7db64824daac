// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/device_programming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/chip_addresses.h"
#include "module/tests/module_fixture.h"

namespace orv {
namespace {

using ::testing::ElementsAre;

// Checks the bus frames that each chip's set-up function sends, one chip at a time. The channel is
// opened and the address tables are filled here because the functions take both from the
// instrument, and bring-up, which normally sets them, does not run.
class DeviceProgramming : public test::ModuleFixture {
 protected:
  DeviceProgramming() {
    OpenChannel(2);
    in.module.AddrFPGA = kAddrFPGA;
    in.module.AddrPLL = kAddrPLL;
  }
};

// The last frame clears bit 7 of register 0 (0xF0 to 0x70) on the chip only, so MotFPGA and the
// chip differ afterwards.
TEST_F(DeviceProgramming, InitFPGAStoresRestValuesAndClearsBitSevenUnstored) {
  in.module.MotFPGA = {0x13, 0x37, 0x09, 0x03};
  InitFPGA(ctx);
  EXPECT_THAT(Traffic(), ElementsAre("B2 F0", "B0 4C", "B4 02", "B6 00", "B2 70"));
  EXPECT_EQ(in.module.MotFPGA, kMotFPGADepart);
  EXPECT_EQ(module.fpgaRegister(0), 0x70);
  EXPECT_EQ(module.fpgaRegister(1), 0x4C);
}

TEST_F(DeviceProgramming, ConvertersAndExpanderFrames) {
  InitADC8(ctx);
  InitADC12(ctx);
  InitExpander(ctx, 0);
  InitExpander(ctx, 1);
  // A value without bit 0 shows that any nonzero argument counts, not just 1.
  InitExpander(ctx, 0x80);
  EXPECT_THAT(Traffic(),
              ElementsAre("C8 AA 01", "90 00", "40 06 00 00", "40 06 FF FF", "40 06 FF FF"));
}

TEST_F(DeviceProgramming, PotentiometersGetTheirEepromBytesReadJustBefore) {
  // 0x32 and 0x33 are the memory addresses 50 and 51.
  InitPotNum(ctx);
  const auto e50 = module.eeprom().at(kPotNumAE2prom);
  const auto e51 = module.eeprom().at(kPotNumBE2prom);
  EXPECT_THAT(Traffic(), ElementsAre("A0 00 32", "A1 read 1", fmt::format("58 00 {:02X}", e50),
                                     "A0 00 33", "A1 read 1", fmt::format("5A 00 {:02X}", e51)));
}

TEST_F(DeviceProgramming, ProgPLLSendsTheFullFrameThroughTheQueue) {
  in.module.Identity = 1;
  ProgPLL(ctx, 2, 2643);
  // With iPLL1 set and 850 above the 800 limit, PLL1's last byte becomes C0.
  in.module.iPLL1 = 1;
  in.settings.Freq = 850.0;
  ProgPLL(ctx, 0, 15750);
  EXPECT_THAT(Traffic(), ElementsAre("C4 0A 53 CE 00", "C0 3D 86 95 C0"));
}

TEST_F(DeviceProgramming, InitSRAMLoadsTheTableInOneDirectWrite) {
  in.module.MotFPGA = kMotFPGADepart;
  for (std::size_t i = 0; i < in.module.tabCalib.size(); ++i)
    in.module.tabCalib[i] = static_cast<std::uint16_t>(4 * i);
  InitSRAM(ctx);
  const std::vector<std::string> traffic = Traffic();
  // Two frames before the 1024 words and two after.
  ASSERT_EQ(traffic.size(), 1028u);
  EXPECT_EQ(traffic[0], "40 06 00 00");
  EXPECT_EQ(traffic[1], "B4 42");
  EXPECT_EQ(traffic[2], "40 02 00 00");
  // The last word is 4 * 1023 = 4092 = 0x0FFC, sent low byte first.
  EXPECT_EQ(traffic[1025], "40 02 FC 0F");
  EXPECT_EQ(traffic[1026], "B4 02");
  EXPECT_EQ(traffic[1027], "40 06 FF FF");
}

}  // namespace
}  // namespace orv
