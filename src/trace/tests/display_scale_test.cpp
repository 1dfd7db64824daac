// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/display_scale.h"

#include <gtest/gtest.h>

namespace orv::trace {
namespace {

// Checks the scale arithmetic with plain numbers and no UI: first the level axis range, then the
// memory handle's pixel-to-dB mapping and its rest position.
TEST(DisplayScale, LevelAxisFollowsReferenceUnitScaleAndShift) {
  struct Case {
    double RefMax;
    int dB;
    int EchelledB;
    double RefdB;
    double min;
    double max;
  };
  // The top is RefMax + RefdB, plus 107 in dBµV, and the range is 100 dB or, at scale 2, 50 dB:
  // -10 + 20 + 107 = 117, down to 67.
  const Case cases[] = {
      {0.0, 0, 1, 0.0, -100.0, 0.0},
      {-10.0, 1, 2, 20.0, 67.0, 117.0},
      {0.0, 1, 1, 0.0, 7.0, 107.0},
      {-50.0, 0, 2, -20.0, -120.0, -70.0},
  };
  for (const Case& c : cases) {
    const AxisRange r = levelAxisRange(c.RefMax, c.dB, c.EchelledB, c.RefdB);
    EXPECT_EQ(r.min, c.min) << c.RefMax << " " << c.dB << " " << c.EchelledB;
    EXPECT_EQ(r.max, c.max) << c.RefMax << " " << c.dB << " " << c.EchelledB;
  }
}

TEST(DisplayScale, HandleMapsItsTravelOntoPlusMinusFifty) {
  const int h = 446;  // travel 400 px
  EXPECT_EQ(memoryOffsetForHandle(155, h), 50.0);
  EXPECT_EQ(memoryOffsetForHandle(355, h), 0.0);
  EXPECT_EQ(memoryOffsetForHandle(555, h), -50.0);
  EXPECT_EQ(memoryOffsetForHandle(255, h), 25.0);
}

TEST(DisplayScale, HandleRestsNearTheMiddle) {
  // The rest position is 3 px above the exact middle of 355, which is why it is tested apart from
  // the zero offset.
  EXPECT_EQ(memoryHandleRestTop(446), 352);
  EXPECT_EQ(memoryHandleRestTop(447), 352);  // integer division
}

}  // namespace
}  // namespace orv::trace
