// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/pll_frame.h"

namespace orv {

namespace {

struct PllConstants {
  int s;
  int n;
  int m;
};
constexpr std::array<PllConstants, 3> kPll{{{1, 5, 0}, {0, 15, 2}, {0, 4, 1}}};

}  // namespace

std::array<std::uint8_t, 5> TramePLL(const Instrument& in, int index, int divider) {
  std::array<std::uint8_t, 5> frame{};
  frame[0] = in.module.AddrPLL[index];
  frame[1] = static_cast<std::uint8_t>((divider >> 8) & 0x7F);
  frame[2] = static_cast<std::uint8_t>(divider & 0xFF);
  if (in.module.Identity == 1 && index == 2) {
    // First module variant: PLL3 needs its own fixed control bytes.
    frame[3] = 0xCE;
    frame[4] = 0x00;
    return frame;
  }
  const PllConstants& k = kPll[index];
  int m = k.m;
  if (index == 0 && in.module.iPLL1 != 0) {
    // A NaN centre frequency counts as the upper band.
    m = in.settings.Freq < 800.0 ? 2 : 3;
  }
  frame[3] = static_cast<std::uint8_t>(0x80 + ((divider >> 10) & 0x60) + 16 * k.s + k.n);
  frame[4] = static_cast<std::uint8_t>(64 * m);
  return frame;
}

}  // namespace orv
