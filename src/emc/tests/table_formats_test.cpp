// SPDX-License-Identifier: GPL-3.0-or-later
// Correction tables and limit files: what the readers accept, every error
// they name, and the levels between and beyond the rows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "emc/correction_table.h"
#include "emc/limit_line.h"

namespace orv::emc {
namespace {

// Feeds small inline texts to the table and limit parsers, and checks interpolation, correction
// sums and unit conversion against values worked out by hand. Table parses a text that must be
// valid and hands the result to the tests that need one. The fault tests run lists of bad texts,
// comparing the reported line exactly and the message only by a fragment. Apart from the loading
// test, which writes to the temporary directory, the tests work in memory.
CorrectionTable Table(std::string_view text, CorrectionKind kind = CorrectionKind::Antenna) {
  auto parsed = ParseCorrectionTable(text, kind, "t.csv");
  EXPECT_TRUE(std::holds_alternative<CorrectionTable>(parsed))
      << std::get<ReadError>(parsed).message;
  return std::get<CorrectionTable>(parsed);
}

TEST(CorrectionTableTest, SeparatorsDecimalCommaAndCommentsAllRead) {
  // Each data row uses its own separator, so the choice must be made per line: "100;12,25" has a
  // decimal comma, while in "30, 18.5" the comma separates.
  const CorrectionTable t = Table(
      "# antenna factor, dB/m\r\n"
      "30, 18.5   # first row\r\n"
      "\r\n"
      "100;12,25\n"
      "300\t14,5\n"
      "1000 , +24\n");
  // The comment line and the blank line make no rows, so index 1 is the 100 MHz row.
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_DOUBLE_EQ(t.rows[1].db, 12.25);
  EXPECT_DOUBLE_EQ(t.rows[2].freqMHz, 300.0);
  EXPECT_DOUBLE_EQ(t.rows[2].db, 14.5);
  EXPECT_DOUBLE_EQ(t.rows[3].db, 24.0);
}

TEST(CorrectionTableTest, EveryFaultIsNamedWithItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"30,1\n100,x\n", 2, "factor \"x\" is not a number"},
      {"30,1\n1e2.5,2\n", 2, "frequency \"1e2.5\" is not a number"},
      {"30,1,2\n100,2\n", 1, "expected two fields"},
      {"30,1\n100,\n", 2, "empty field"},
      {"30,1\n30,2\n", 2, "frequencies must rise"},
      {"100,1\n30,2\n", 2, "frequencies must rise"},
      {"0,1\n30,2\n", 1, "frequency must lie above 0"},
      {"30,1\n100,250\n", 2, "beyond ±200 dB"},
      {"30,1\n100,nan\n", 2, "not a number"},
      {"# only a comment\n30,1\n", 0, "at least two rows"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseCorrectionTable(c.text, CorrectionKind::Cable, "c.csv");
    ASSERT_TRUE(std::holds_alternative<ReadError>(parsed)) << c.text;
    const ReadError& e = std::get<ReadError>(parsed);
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.text << " -> " << e.message;
  }
  // The explicit length keeps the NUL and the newline after it: 5 + 5 + 2 = 12 characters. Built
  // from the bare literal, the string would end at the NUL and hold two valid rows.
  const std::string withNul("30,1\n100,2\0\n", 12);
  auto parsed = ParseCorrectionTable(withNul, CorrectionKind::Cable, "c.csv");
  ASSERT_TRUE(std::holds_alternative<ReadError>(parsed));
  EXPECT_EQ(std::get<ReadError>(parsed).line, 2);
}

TEST(CorrectionTableTest, LoadNamesTheFileAndTheLine) {
  const auto dir = std::filesystem::temp_directory_path() / "orv_emc_tables";
  // An existing directory is no error here, and the stream below truncates the file, so leftovers
  // of an aborted run do not disturb the test.
  std::filesystem::create_directories(dir);
  const auto path = (dir / "cable.csv").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(path) << "30,1\n100;oops\n";
  auto loaded = LoadCorrectionTable(path, CorrectionKind::Cable);
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  EXPECT_EQ(std::get<std::string>(loaded), path + ":2: factor \"oops\" is not a number");
  auto missing = LoadCorrectionTable((dir / "none.csv").string(), CorrectionKind::Cable);
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("none.csv: No such file"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(InterpolationTest, AtRowsBetweenRowsAtAStepAndOutside) {
  // Levels are linear in log10 of the frequency: 10 to 100 MHz rises 10 dB over one decade, so 50
  // MHz gives 10·log10(5), about 6.99. The doubled 100 MHz point is a step from 10 down to 4.
  const std::vector<LevelPoint> pts{{10, 0}, {100, 10}, {100, 4}, {1000, 24}};
  struct Case {
    double f;
    std::optional<double> expected;
  } cases[] = {
      {10, 0.0},
      {std::sqrt(10.0 * 100.0), 5.0},  // halfway in log f
      {50, 10.0 * std::log10(5.0)},
      {100, 4.0},  // the step: the lower value
      {1000, 24.0},
      {std::sqrt(100.0 * 1000.0), 14.0},
      {9.999, std::nullopt},
      {1000.001, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = InterpolateLogF(pts, c.f);
    // Presence is compared first and ends the test on a mismatch, so the expected value is
    // dereferenced only when it exists.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.f;
    if (got) {
      EXPECT_NEAR(*got, *c.expected, 1e-9) << c.f;
    }
  }
}

TEST(InterpolationTest, RisingWalkAgreesWithTheSearchEverywhere) {
  const std::vector<LevelPoint> pts{{10, 0}, {100, 10}, {100, 4}, {300, 7}, {1000, 24}};
  // One walk serves the whole loop, so whatever position it keeps is carried from each frequency
  // to the next, higher one.
  RisingLogF walk(pts);
  // Starts below the first point and ends beyond the last, so both empty ends are covered. Steps
  // of 0.5 are exact in binary, so the loop lands exactly on 10, 100, 300 and 1000, the step
  // included.
  for (double f = 5.0; f <= 1100.0; f += 0.5) {
    const auto searched = InterpolateLogF(pts, f);
    const auto walked = walk.At(f, std::log10(f));
    ASSERT_EQ(searched.has_value(), walked.has_value()) << f;
    if (searched) {
      EXPECT_NEAR(*walked, *searched, 1e-9) << f;
    }
  }
}

TEST(CorrectionSetTest, KindsSumAndAGapLeavesTheFrequencyUncorrected) {
  CorrectionSet set({Table("30,10\n1000,20\n", CorrectionKind::Antenna),
                     Table("30,2\n500,3\n", CorrectionKind::Cable),
                     Table("30,20\n1000,20\n", CorrectionKind::Amplifier)});
  EXPECT_TRUE(set.FieldStrength());
  // The amplifier's gain is subtracted while the other two kinds add, giving -8 dB.
  EXPECT_NEAR(*set.SumAt(30), 10 + 2 - 20, 1e-9);
  EXPECT_FALSE(set.SumAt(600).has_value());  // beyond the cable table
  // Disabling the cable table removes its value and its gap alike: 1000 MHz, beyond its last row
  // at 500, now has a sum, 20 - 20 = 0.
  set.Tables()[1].enabled = false;
  EXPECT_NEAR(*set.SumAt(1000), 0.0, 1e-9);
  // Without an enabled antenna table the corrected level is no longer a field strength. The cable
  // is still disabled, so the summary names the amplifier alone.
  set.Tables()[0].enabled = false;
  EXPECT_FALSE(set.FieldStrength());
  EXPECT_EQ(set.Summary(), "t.csv (amplifier)");
  EXPECT_EQ(CorrectionSet().Summary(), "none");
}

TEST(LimitLineTest, BuiltInLimitsHoldTheStandardsLevels) {
  // Several cases sit on or just past a step: 230 MHz still has 30 while 230.1 has 37, and 88 and
  // 216 keep the lower level.
  struct Case {
    const char* name;
    double f;
    double level;
  } cases[] = {
      {"cispr32-b-10m", 30, 30},   {"cispr32-b-10m", 230, 30}, {"cispr32-b-10m", 230.1, 37},
      {"cispr32-b-3m", 100, 40},   {"cispr32-b-3m", 999, 47},  {"cispr32-a-10m", 229, 40},
      {"cispr32-a-10m", 231, 47},  {"cispr32-a-3m", 30, 50},   {"cispr32-a-3m", 1000, 57},
      {"fcc15-b-3m", 50, 40},      {"fcc15-b-3m", 88, 40},     {"fcc15-b-3m", 150, 43.5},
      {"fcc15-b-3m", 216, 43.5},   {"fcc15-b-3m", 500, 46},    {"fcc15-b-3m", 980, 54},
      {"fcc15-a-10m", 60, 39.1},   {"fcc15-a-10m", 100, 43.5}, {"fcc15-a-10m", 900, 46.4},
      {"fcc15-a-10m", 961, 49.5},
  };
  for (const Case& c : cases) {
    auto found = FindLimit(c.name);
    ASSERT_TRUE(std::holds_alternative<LimitLine>(found)) << c.name;
    const LimitLine& l = std::get<LimitLine>(found);
    EXPECT_EQ(l.unit, LevelUnit::DbuvPerM);
    EXPECT_EQ(l.detector, LimitDetector::QuasiPeak);
    EXPECT_NEAR(*l.LevelAt(c.f), c.level, 1e-9) << c.name << " at " << c.f;
  }
  auto unknown = FindLimit("cispr99-z");
  ASSERT_TRUE(std::holds_alternative<std::string>(unknown));
  // The refusal must mention a limit that does exist, so the user can see a valid name.
  EXPECT_NE(std::get<std::string>(unknown).find("cispr32-a-3m"), std::string::npos);
}

TEST(LimitLineTest, LimitFilesReadTheirUnitDetectorAndSteps) {
  auto parsed = ParseLimitFile(
      "# in-house limit\nunit; dBuV\ndetector; peak\n30;40\n100;40\n100;35,5\n1000;35,5\n",
      "house.lim");
  ASSERT_TRUE(std::holds_alternative<LimitLine>(parsed));
  const LimitLine& l = std::get<LimitLine>(parsed);
  EXPECT_EQ(l.unit, LevelUnit::Dbuv);
  EXPECT_EQ(l.detector, LimitDetector::Peak);
  // 100 MHz appears twice, with 40 and 35.5, and the lower level holds at the step.
  EXPECT_DOUBLE_EQ(*l.LevelAt(100), 35.5);
  // The byte B5 is the micro sign in Latin-1 and not valid UTF-8 by itself, so the unit must be
  // recognised in that encoding as well.
  auto latin1 = ParseLimitFile("unit,dB\xB5V/m\ndetector,average\n30,1\n40,2\n", "l");
  ASSERT_TRUE(std::holds_alternative<LimitLine>(latin1));
  EXPECT_EQ(std::get<LimitLine>(latin1).unit, LevelUnit::DbuvPerM);
}

// A limit may repeat a frequency once to form a step, so 30, 30 passes the order check, yet alone
// it spans no range and fails for the file as a whole. A third 30 is refused at its own line.
TEST(LimitLineTest, LimitFileFaultsAreNamed) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"detector,peak\n30,1\n40,2\n", 0, "no unit row"},
      {"unit,dBm\n30,1\n40,2\n", 0, "no detector row"},
      {"unit,dBW\ndetector,peak\n30,1\n40,2\n", 1, "unit must be"},
      {"unit,dBm\ndetector,rms\n30,1\n40,2\n", 2, "detector must be"},
      {"unit,dBm\nunit,dBm\n", 2, "unit given twice"},
      {"unit,dBm\ndetector,peak\n30,1\n20,2\n", 4, "must not fall"},
      {"unit,dBm\ndetector,peak\n30,1\n30,2\n30,3\n", 5, "at most two points"},
      {"unit,dBm\ndetector,peak\n30,1\n30,2\n", 0, "two frequencies"},
      {"unit,dBm\ndetector,peak\n30,1\n40,four\n", 4, "level \"four\""},
  };
  for (const Case& c : cases) {
    auto parsed = ParseLimitFile(c.text, "l");
    ASSERT_TRUE(std::holds_alternative<ReadError>(parsed)) << c.text;
    EXPECT_EQ(std::get<ReadError>(parsed).line, c.line) << c.text;
    EXPECT_NE(std::get<ReadError>(parsed).message.find(c.message), std::string::npos) << c.text;
  }
}

TEST(LimitLineTest, UnitsConvertWhereTheyCanAndAreRefusedWhereNot) {
  const LimitLine dbm{"m", LevelUnit::Dbm, LimitDetector::Peak, {{30, -60}, {1000, -50}}};
  auto inDbuv = LimitInUnit(dbm, LevelUnit::Dbuv);
  ASSERT_TRUE(std::holds_alternative<LimitLine>(inDbuv));
  // In a 50 ohm system dBµV is dBm plus 107, so -60 becomes 47.
  EXPECT_DOUBLE_EQ(*std::get<LimitLine>(inDbuv).LevelAt(30), 47.0);
  auto field = std::get<LimitLine>(FindLimit("cispr32-b-3m"));
  auto refused = LimitInUnit(field, LevelUnit::Dbuv);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("needs an antenna factor"), std::string::npos);
  EXPECT_TRUE(std::holds_alternative<std::string>(LimitInUnit(dbm, LevelUnit::DbuvPerM)));
}

}  // namespace
}  // namespace orv::emc
