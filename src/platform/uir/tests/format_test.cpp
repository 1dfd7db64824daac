// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time's format strings.

#include "platform/uir/format.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace uir {
namespace {

// Checks the text Fmt builds from bracketed modifiers, where p sets the decimals of a float and w
// the least width, and that unsuitable arguments throw.
TEST(Fmt, FormatsTheStringsTheProgramUses) {
  EXPECT_EQ(Fmt("%i : %f[p2] MHz", 3, 145.5), "3 : 145.50 MHz");
  EXPECT_EQ(Fmt("%f[p1] dB", -45.3), "-45.3 dB");
  // "12.50" has five characters, so w7 puts two spaces in front, while "1234.57" below fills the
  // seven exactly.
  EXPECT_EQ(Fmt("%f[p2w7] MHz", 12.5), "  12.50 MHz");
  EXPECT_EQ(Fmt("%f[p2w7] MHz", 1234.567), "1234.57 MHz");
  EXPECT_EQ(Fmt("%f[p1] %s", -20.04, "dBm"), "-20.0 dBm");
  EXPECT_EQ(Fmt("orv7300-%i[w3p0].xls", 7), "orv7300-007.xls");
  EXPECT_EQ(Fmt("%i[w2p0]/%i[w2p0]", 3, 12), "03/12");
  EXPECT_EQ(Fmt("%i %%", 42), "42 %");
  EXPECT_EQ(Fmt("AVG-%i", 8), "AVG-8");
  EXPECT_EQ(Fmt("%s\\%s", "dir", "dem.conf"), "dir\\dem.conf");
  EXPECT_EQ(Fmt("%f[p0]", 2.6), "3");
  EXPECT_EQ(Fmt("%f[p3]\t\t%f[p3]", -50.0, -1.25), "-50.000\t\t-1.250");
}

TEST(Fmt, RefusesArgumentsThatDoNotFit) {
  EXPECT_THROW(Fmt("%i", 1.5), std::invalid_argument);
  // The number of arguments must match exactly, so one too few throws just as one too many does.
  EXPECT_THROW(Fmt("%f %f", 1.5), std::invalid_argument);
  EXPECT_THROW(Fmt("%f", 1.5, 2.5), std::invalid_argument);
  EXPECT_THROW(Fmt("%q", 1), std::invalid_argument);
}

}  // namespace
}  // namespace uir
