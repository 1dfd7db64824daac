// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

// Page 0 with the same evenly spaced codes in all three filter rows.
E2promPage EvenPage() {
  // Filter row r holds its eight codes from byte 2 + 8 * r. The bytes after the rows, 26 to 29
  // among them, stay 0 unless a test fills them.
  E2promPage page{};
  page[0] = 0x55;
  page[1] = 2;
  const std::uint8_t codes[8] = {200, 180, 160, 140, 120, 100, 80, 60};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 8; ++i) page[2 + 8 * r + i] = codes[i];
  return page;
}

// A zero-width segment left unrepaired would give an infinite slope, and it would spread into the
// corrections computed from it.
void ExpectFinite(const ModuleData& m) {
  for (const CalRecord& cal : m.Cal)
    for (int k = 0; k < 7; ++k) {
      EXPECT_TRUE(std::isfinite(cal.slope[k]));
      EXPECT_TRUE(std::isfinite(cal.intercept[k]));
    }
  EXPECT_TRUE(std::isfinite(m.CorAmpli));
  EXPECT_TRUE(std::isfinite(m.CorAtte));
  EXPECT_TRUE(std::isfinite(m.CorTemp[0]));
  EXPECT_TRUE(std::isfinite(m.CorTemp[1]));
}

// Break points lie 10 dB apart, starting at 0 dB for code 0. With codes 20 apart the slope is 10 /
// 20 = 0.5, and the intercept is 0 - 200 * 0.5 = -100. Code 190 then reads 95 - 100 = -5 dB.
TEST(Calibration, EvenCodesGiveHalfDecibelPerCodeFromMinusHundred) {
  ModuleData m;
  ASSERT_EQ(DecodeCalibration(EvenPage(), m), CalibrationState::Intact);
  for (const CalRecord& cal : m.Cal) {
    EXPECT_EQ(cal.code[0], 200);
    EXPECT_EQ(cal.code[7], 60);
    for (int k = 0; k < 7; ++k) {
      EXPECT_DOUBLE_EQ(cal.slope[k], 0.5);
      EXPECT_DOUBLE_EQ(cal.intercept[k], -100.0);
    }
  }
  const CalRecord& f0 = m.Cal[0];
  EXPECT_DOUBLE_EQ(190 * f0.slope[0] + f0.intercept[0], -5.0);
  EXPECT_DOUBLE_EQ(60 * f0.slope[6] + f0.intercept[6], -70.0);
}

// Row 2 starts at byte 18 and has codes above 127; read as signed, 250 would become -6 and the row
// would no longer fall.
TEST(Calibration, RowsAreTakenFromTheirOwnBytesAsUnsignedCodes) {
  E2promPage page = EvenPage();
  const std::uint8_t row2[8] = {250, 230, 200, 160, 150, 120, 40, 5};
  for (int i = 0; i < 8; ++i) page[18 + i] = row2[i];
  ModuleData m;
  ASSERT_EQ(DecodeCalibration(page, m), CalibrationState::Intact);
  EXPECT_EQ(m.Cal[1].code[0], 200);
  EXPECT_EQ(m.Cal[2].code[0], 250);
  EXPECT_DOUBLE_EQ(m.Cal[2].slope[0], 0.5);
  // A 10 dB step over 40 codes gives 0.25, and over 80 codes 0.125.
  EXPECT_DOUBLE_EQ(m.Cal[2].slope[2], 0.25);   // 200 -> 160
  EXPECT_DOUBLE_EQ(m.Cal[2].slope[5], 0.125);  // 120 -> 40
  // Each segment passes through both of its break points.
  for (int k = 0; k < 7; ++k) {
    const CalRecord& c = m.Cal[2];
    // Break point k lies at -10 * k dB, so adjoining segments meet there without a jump.
    EXPECT_NEAR(c.code[k] * c.slope[k] + c.intercept[k], -10.0 * k, 1e-12);
    EXPECT_NEAR(c.code[k + 1] * c.slope[k] + c.intercept[k], -10.0 * (k + 1), 1e-12);
  }
}

// Each of the four bytes lies halfway along a different segment of filter 0, so its level is the
// mean of the two ends: 130 lies between 150 (-30) and 110 (-40) and reads -35.
TEST(Calibration, CorrectionLevelsUseFilterZeroSegments) {
  E2promPage page = EvenPage();
  // Filter 0 with unequal segments so a wrong segment shows.
  const std::uint8_t row0[8] = {220, 200, 170, 150, 110, 100, 70, 20};
  for (int i = 0; i < 8; ++i) page[2 + i] = row0[i];
  page[26] = 130;  // segment 3: 150 -> -30, 110 -> -40
  page[27] = 160;  // segment 2: 170 -> -20, 150 -> -30
  page[28] = 185;  // segment 1: 200 -> -10, 170 -> -20
  page[29] = 210;  // segment 0: 220 -> 0, 200 -> -10
  ModuleData m;
  ASSERT_EQ(DecodeCalibration(page, m), CalibrationState::Intact);
  // CorAmpli is the level of byte 26 less 20, plus 50, here -5; CorAtte is the level of byte 27
  // plus 20, also -5. The two temperature values are plain levels.
  EXPECT_DOUBLE_EQ(m.CorAmpli, (-35.0 - 20.0) + 50.0);
  EXPECT_DOUBLE_EQ(m.CorAtte, -25.0 + 20.0);
  EXPECT_DOUBLE_EQ(m.CorTemp[0], -15.0);
  EXPECT_DOUBLE_EQ(m.CorTemp[1], -5.0);
}

// A segment is damaged when its codes do not fall. It takes the slope of the nearest intact
// segment, and the upper one if two are equally near: in the first case segment 1 (0.5) wins over
// segment 3 (0.25).
TEST(Calibration, DamagedSegmentTakesNearestIntactSlopeAndStaysFinite) {
  struct Case {
    std::array<std::uint8_t, 8> codes;
    int damaged;
    int source;
  };
  const Case cases[] = {
      {{200, 180, 160, 160, 120, 100, 80, 60}, 2, 1},  // equal neighbours: upper wins a tie
      {{200, 200, 150, 140, 120, 100, 80, 60}, 0, 1},  // top segment: only a lower neighbour
      {{200, 180, 160, 140, 120, 100, 80, 90}, 6, 5},  // bottom segment rises
      {{200, 180, 150, 170, 100, 90, 80, 60}, 2, 1},   // codes out of order
  };
  for (const Case& c : cases) {
    CalRecord cal;
    ASSERT_EQ(DecodeCal(c.codes.data(), cal), CalibrationState::Repaired);
    EXPECT_DOUBLE_EQ(cal.slope[c.damaged], cal.slope[c.source]);
    // Only the slope is borrowed. The line still passes through the segment's own upper break
    // point: code 160 at slope 0.5 must read -20, so the intercept is -100.
    EXPECT_DOUBLE_EQ(cal.code[c.damaged] * cal.slope[c.damaged] + cal.intercept[c.damaged],
                     -10.0 * c.damaged);
    for (int k = 0; k < 7; ++k) {
      EXPECT_TRUE(std::isfinite(cal.slope[k]));
      EXPECT_TRUE(std::isfinite(cal.intercept[k]));
    }
  }
}

TEST(Calibration, DamagedPageStillGivesFiniteCorrections) {
  E2promPage page = EvenPage();
  // Codes 3 and 4 both become 120, so segment 3 has zero width and segment 2 widens to 160 -> 120.
  page[2 + 3] = page[2 + 4];  // filter 0 segment 3, used by CorAmpli
  page[10 + 5] = page[10 + 6];
  page[26] = 130;
  ModuleData m;
  ASSERT_EQ(DecodeCalibration(page, m), CalibrationState::Repaired);
  ExpectFinite(m);
  EXPECT_DOUBLE_EQ(m.Cal[0].slope[3], m.Cal[0].slope[2]);  // 160 -> 120 gives 0.25
}

// Filter 0 is intact here, yet its codes must not be stored: the result is written only when all
// three rows can be used.
TEST(Calibration, RowWithoutAnyIntactSegmentIsUnusableAndLeavesStateAlone) {
  E2promPage page = EvenPage();
  for (int i = 0; i < 8; ++i) page[10 + i] = 0xFF;  // filter 1 erased
  ModuleData m;
  m.CorAmpli = 1.5;
  EXPECT_EQ(DecodeCalibration(page, m), CalibrationState::Unusable);
  // Still the initial zero, not the 200 held in the page.
  EXPECT_EQ(m.Cal[0].code[0], 0);
  EXPECT_DOUBLE_EQ(m.CorAmpli, 1.5);
}

// 0xFB is 251 - 256 = -5. The sixth byte, 0x7F, is there to show that it is not read: the last
// shift stays 0.
TEST(Calibration, FastSweepShiftsAreSignedBytes) {
  E2promPage page32{};
  const std::uint8_t bytes[] = {0xFB, 0x03, 0x00, 0xFF, 0x02, 0x7F};
  for (int i = 0; i < 6; ++i) page32[i] = bytes[i];
  EXPECT_EQ(DecodeDecalRapid(page32), (std::array<int, 6>{-5, 3, 0, -1, 2, 0}));
}

}  // namespace
}  // namespace orv
