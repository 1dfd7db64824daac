// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_layout.h"

#include <gtest/gtest.h>

#include "state/instrument.h"

namespace orv::xls {
namespace {

// Checks the cells that BuildSheet makes from a heading and a trace: ten heading rows, the column
// titles in row 10 and one row per point from row 11 on. Heading and Trace make plausible inputs,
// a test changes the fields it is about, and At and TextAt find the resulting cells by zero-based
// row and column. The last test also follows the progress callback that BuildSheet accepts.
SheetHeading Heading() {
  SheetHeading h;
  h.langue = 1;
  h.month = 3;
  h.day = 7;
  h.year = 2026;
  h.hours = 9;
  h.minutes = 5;
  h.seconds = 4;
  h.start = 99.5;
  h.center = 100.0;
  h.stop = 100.5;
  h.span = "1 MHz";
  h.sweep = "200ms";
  h.rbw = "120 kHz";
  h.vbw = "1 kHz";
  h.refIndex = 2;
  return h;
}

// A swept plan of `points` points at `pas` points per MHz around `freq`.
SheetTrace Trace(unsigned points, double freq, unsigned span, unsigned pas) {
  SheetTrace t;
  t.in.NbFreq = points;
  t.in.Freq = freq;
  t.in.Span = span;
  t.in.Pas = pas;
  // Integer division: 10 points per MHz give 1, 5 give 2 and 33 give 0. The check keeps a zero
  // `pas` from dividing by zero.
  t.in.Pas1 = pas > 0 ? 10 / pas : 1;
  t.in.Pas2 = 10;
  // The lowest frequency of the plan: 100.0 with a span of 1 gives 99.5.
  t.in.Offset = freq - 0.5 * span;
  t.in.ScanEnCours = 2;
  for (unsigned i = 0; i < points; ++i) {
    t.niv.push_back(-50.0 - 0.01 * i);
    t.nivMem.push_back(-60.0);
  }
  return t;
}

// Gives the first cell at the place, or nullptr if there is none; the pointer leads into `s`, so
// the sheet has to outlive it.
const Cell* At(const Sheet& s, int row, int col) {
  for (const Cell& c : s.cells) {
    if (c.row == row && c.col == col) return &c;
  }
  return nullptr;
}

// Returns a copy, so it may be called on a temporary sheet. A missing cell or one of another kind
// gives a marker text, which fails the comparison instead of dereferencing null.
std::string TextAt(const Sheet& s, int row, int col) {
  const Cell* c = At(s, row, col);
  return c != nullptr && c->kind == Cell::Kind::Text ? c->text : "<none>";
}

TEST(SheetLayout, HeadingBlockAsTheOperatorReadsIt) {
  const Sheet s = BuildSheet(Heading(), Trace(11, 100.0, 1, 10));
  const std::vector<std::string> column{
      "03-07-2026",
      "Start frequency : 99.500 MHz",
      "Center frequency : 100.000 MHz",
      "Stop frequency : 100.500 MHz",
      "Span : 1 MHz",
      "Sweep : 200ms",
      "Res. BW : 120 kHz",
      "Video BW : 1 kHz",
      "Reference : -20.0 dB",
      "Detection : Peak",
      "Freq. (MHz)"};
  for (std::size_t r = 0; r < column.size(); ++r) {
    EXPECT_EQ(TextAt(s, static_cast<int>(r), 0), column[r]) << "row " << r + 1;
  }
  EXPECT_EQ(TextAt(s, 0, 1), "09:05:04");
  EXPECT_EQ(TextAt(s, 10, 1), "Level (dBm)");
}

TEST(SheetLayout, DateIsMonthFirstOnlyInEnglish) {
  for (int langue = 0; langue < 5; ++langue) {
    // Month 3 and day 7 differ, so a swapped order shows.
    SheetHeading h = Heading();
    h.langue = langue;
    EXPECT_EQ(TextAt(BuildSheet(h, Trace(1, 100.0, 1, 10)), 0, 0),
              langue == 1 ? "03-07-2026" : "07-03-2026")
        << langue;
  }
}

TEST(SheetLayout, TwoColumnsWithoutAMemoryTraceThreeWithOne) {
  for (int plotM : {0, 1}) {
    SheetTrace t = Trace(5, 100.0, 1, 10);
    t.in.plotM = plotM;
    t.in.dB = 1;
    const Sheet s = BuildSheet(Heading(), t);
    const int columns = plotM != 0 ? 3 : 2;
    // Thirteen fixed texts: eleven in column 0, and the time and the level title in column 1. Five
    // points then give 13 + 10 = 23 cells, or 13 + 1 + 15 = 29 with a memory trace.
    EXPECT_EQ(s.cells.size(), 13u + (plotM != 0 ? 1u : 0u) + 5u * columns);
    EXPECT_EQ(TextAt(s, 10, 1), "Level (dBµV)");
    if (plotM != 0) {
      EXPECT_EQ(TextAt(s, 10, 2), "Ref. level (dBµV)");
      ASSERT_NE(At(s, 15, 2), nullptr);
      EXPECT_EQ(At(s, 15, 2)->number, -60.0);
    } else {
      EXPECT_EQ(At(s, 10, 2), nullptr);
      EXPECT_EQ(At(s, 15, 2), nullptr);
    }
  }
}

TEST(SheetLayout, QuasiPeakNamesItsRateAndDetector) {
  SheetTrace t = Trace(3, 100.0, 1, 10);
  // This mode replaces the heading's own sweep text, "200ms", as well as the detector name.
  t.in.ScanEnCours = 12;
  const Sheet s = BuildSheet(Heading(), t);
  EXPECT_EQ(TextAt(s, 5, 0), "Sweep : 1 meas. / s");
  EXPECT_EQ(TextAt(s, 9, 0), "Detection : Q-Peak");
}

TEST(SheetLayout, PointFrequenciesComeFromThePlan) {
  struct Case {
    const char* plan;
    SheetTrace trace;
    std::vector<double> expected;  // first points
  };
  SheetTrace fine = Trace(4, 100.03, 1, 33);
  fine.in.Pas2 = 3;  // 30 kHz between points
  const std::vector<Case> cases{
      // Span 1 MHz: the first point is 0.5 MHz below the centre, not at it.
      {"span 1 MHz", Trace(11, 100.0, 1, 10), {99.5, 99.6, 99.7}},
      {"zero span", Trace(500, 433.92, 0, 10), {433.92, 433.92, 433.92}},
      {"span 1000 MHz", Trace(1001, 500.0, 1000, 1), {0.0, 1.0, 2.0}},
      {"fine steps", fine, {99.53, 99.56, 99.59}},
  };
  for (const Case& c : cases) {
    const Sheet s = BuildSheet(Heading(), c.trace);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const Cell* cell = At(s, 11 + static_cast<int>(i), 0);
      ASSERT_NE(cell, nullptr) << c.plan;
      EXPECT_EQ(cell->kind, Cell::Kind::Number);
      EXPECT_EQ(cell->decimals, 3);
      EXPECT_DOUBLE_EQ(cell->number, c.expected[i]) << c.plan << " point " << i;
    }
  }
}

TEST(SheetLayout, ValuesAreTheNumbersTheirTextsShow) {
  SheetTrace t = Trace(3, 100.0, 1, 10);
  t.niv = {-47.25, -200.0, 12.3456};
  const Sheet s = BuildSheet(Heading(), t);
  EXPECT_EQ(At(s, 11, 1)->number, -47.2);  // "%f[p1]" rounds half to even here as printf does
  EXPECT_EQ(At(s, 12, 1)->number, -200.0);
  // The cell holds the rounded value itself, not 12.3456 with a display format of one decimal.
  EXPECT_EQ(At(s, 13, 1)->number, 12.3);
  EXPECT_EQ(At(s, 13, 1)->decimals, 1);
}

TEST(SheetLayout, UnmeasuredQuasiPeakPointsAreEmptyCells) {
  SheetTrace t = Trace(3, 100.0, 1, 10);
  t.in.plotM = 1;
  t.niv = {-40.0, kNotMeasured, kNotMeasured};
  t.nivMem = {kNotMeasured, -41.0, kNotMeasured};
  const Sheet s = BuildSheet(Heading(), t);
  EXPECT_EQ(At(s, 11, 1)->kind, Cell::Kind::Number);
  // The cell is still there, only without a value, so the writer can give it the column's style.
  EXPECT_EQ(At(s, 12, 1)->kind, Cell::Kind::Empty);
  EXPECT_EQ(At(s, 11, 2)->kind, Cell::Kind::Empty);
  EXPECT_EQ(At(s, 12, 2)->kind, Cell::Kind::Number);
}

TEST(SheetLayout, ProgressGrowsToAHundredInAtMostAHundredSteps) {
  for (unsigned points : {1u, 7u, 101u, 5001u}) {
    std::vector<int> shown;
    const Sheet s = BuildSheet(Heading(), Trace(points, 500.0, 1000, 5),
                               [&](int p) { shown.push_back(p); });
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), 100u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Sorted and without equal neighbours means strictly rising, so no percentage is reported
    // twice.
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(shown.back(), 100);
    // With 5001 points the last row is 5011.
    EXPECT_EQ(s.cells.back().row, 10 + points);
  }
}

}  // namespace
}  // namespace orv::xls
