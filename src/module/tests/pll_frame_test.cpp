// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/pll_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "module/chip_addresses.h"

namespace orv {
namespace {

using Frame = std::array<std::uint8_t, 5>;

// Compares whole five-byte frames for chosen identities, bands and dividers; each case gets its
// own instrument, so no setting carries over. The divider's low fifteen bits fill bytes 1 and 2,
// and its top two go into the control byte: 130000 is 0x1FBD0, which gives 7B D0 and sets both
// bits. The identity changes only PLL3's last two bytes, and the band only PLL1's last byte.
TEST(TramePLL, BringUpFramesPerIdentityAndBand) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int identity;
    int iPLL1;
    double freq;
    int index;
    int divider;
    Frame expected;
  };
  // The band limit belongs to the upper band: 799.99 gives 80 and 800.0 gives C0. NaN must also
  // give C0, as a "below 800" comparison is false for it.
  const Case cases[] = {
      {2, 0, 0.0, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0x00}},
      {1, 0, 0.0, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0x00}},
      {2, 0, 0.0, 1, 130000, {0xC6, 0x7B, 0xD0, 0xEF, 0x80}},
      {1, 0, 0.0, 1, 130000, {0xC6, 0x7B, 0xD0, 0xEF, 0x80}},
      {1, 0, 0.0, 2, 2643, {0xC4, 0x0A, 0x53, 0xCE, 0x00}},
      {2, 0, 0.0, 2, 2643, {0xC4, 0x0A, 0x53, 0x84, 0x40}},
      {3, 0, 0.0, 2, 2643, {0xC4, 0x0A, 0x53, 0x84, 0x40}},
      // The band bits of PLL1 follow the centre frequency only with iPLL1.
      {2, 1, 799.99, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0x80}},
      {2, 1, 800.0, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0xC0}},
      {2, 1, kNaN, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0xC0}},
      {2, 0, 900.0, 0, 15750, {0xC0, 0x3D, 0x86, 0x95, 0x00}},
      {2, 1, 900.0, 1, 130000, {0xC6, 0x7B, 0xD0, 0xEF, 0x80}},
      // Divider bits 15 and 16 land in bits 5 and 6 of the control byte.
      {2, 0, 0.0, 0, 0x08000, {0xC0, 0x00, 0x00, 0xB5, 0x00}},
      {2, 0, 0.0, 0, 0x10000, {0xC0, 0x00, 0x00, 0xD5, 0x00}},
  };
  for (const Case& c : cases) {
    Instrument in;
    in.module.AddrPLL = kAddrPLL;
    in.module.Identity = c.identity;
    in.module.iPLL1 = c.iPLL1;
    in.settings.Freq = c.freq;
    EXPECT_EQ(TramePLL(in, c.index, c.divider), c.expected)
        << "identity " << c.identity << " iPLL1 " << c.iPLL1 << " freq " << c.freq << " PLL"
        << c.index + 1 << " divider " << c.divider;
  }
}

}  // namespace
}  // namespace orv
