// SPDX-License-Identifier: GPL-3.0-or-later
// Output of a captured trace: the CSV's header, unit, frequency resolution
// and level column.

#include "cli/trace_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orv::cli {
namespace {

// Both point counts come from `points` and Pas1 stays 1, so a case varies only the centre, the
// span, Pas and Pas2.
trace::TraceInputs Plan(double freq, unsigned span, unsigned pas, unsigned pas2, int points) {
  trace::TraceInputs in;
  in.Freq = freq;
  in.Span = span;
  in.Pas = pas;
  in.Pas1 = 1;
  in.Pas2 = pas2;
  in.NbFreq = static_cast<unsigned>(points);
  in.n = points;
  return in;
}

TEST(TraceOutputTest, FrequenciesCarryThePlansResolution) {
  struct Case {
    double freq;
    unsigned span;
    unsigned pas;
    unsigned pas2;
    int decimals;
  };
  // The decimals must show both the step and the first point. For 433.92 MHz over 10 MHz, the 0.1
  // MHz step needs one decimal but the start at 428.92 MHz needs two. With zero span the step is
  // 0, so the centre alone decides.
  const Case cases[] = {
      {500.0, 1000, 1, 10, 0},  // 1 MHz points from 0 MHz
      {433.92, 10, 10, 10, 2},  // 100 kHz points from 428.92 MHz
      {435.0, 10, 10, 10, 1},   // 100 kHz points from 430 MHz
      {100.0, 1, 100, 1, 2},    // 10 kHz fine steps
      {100.0, 10, 20, 5, 2},    // 50 kHz fine steps
      {100.5, 0, 1, 10, 1},     // zero span: the centre only
      {100.0, 0, 1, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrequencyDecimals(Plan(c.freq, c.span, c.pas, c.pas2, 3)), c.decimals)
        << c.freq << " MHz, span " << c.span;
  }
}

TEST(TraceOutputTest, CsvHasHeaderInTheUnitAndOneRowPerPoint) {
  CapturedTrace t{Plan(433.92, 10, 10, 10, 3), {-50.0, -37.25, -1e300}, {-40.0, -30.0, -20.0}};
  std::ostringstream dbm;
  WriteCsv(dbm, t, false);
  EXPECT_EQ(dbm.str(),
            "frequency_mhz,level_dBm\n"
            "428.92,-50.000\n"
            "429.02,-37.250\n"
            "429.12,-1e300\n");

  // dB changes only the unit in the header; the levels are written as stored. The numbers differ
  // from the first output because maxHold selects the second list.
  t.inputs.dB = 1;
  std::ostringstream held;
  WriteCsv(held, t, true);
  EXPECT_EQ(held.str(),
            "frequency_mhz,level_dBuV\n"
            "428.92,-40.000\n"
            "429.02,-30.000\n"
            "429.12,-20.000\n");
}

TEST(TraceOutputTest, ZeroSpanRowsAllSitAtTheCentre) {
  const CapturedTrace t{Plan(100.5, 0, 1, 10, 2), {-60.0, -61.0}, {0.0, 0.0}};
  std::ostringstream out;
  WriteCsv(out, t, false);
  EXPECT_EQ(out.str(), "frequency_mhz,level_dBm\n100.5,-60.000\n100.5,-61.000\n");
}

}  // namespace
}  // namespace orv::cli

namespace orv::cli {
namespace {

TEST(TraceOutputTest, RtlPowerLineHasTheBinsOfTheTrace) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 must print as 2026-12. The
  // single-digit fields exercise the zero padding.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  trace::TraceInputs in = Plan(433.92, 10, 10, 10, 3);
  in.CoefMoy = 2;
  // The upper edge is 428.92 + 3 * 0.1 = 429.22 MHz, one step past the last point. CoefMoy 2 gives
  // 1 << 2 = 4 samples. -1e300 is finite, so it prints as nan only by matching kNotMeasured.
  const CapturedTrace t{in, {-50.0, -37.256, -1e300}, {-40.0, -30.0, -20.0}};
  std::ostringstream live;
  WriteRtlPower(live, t, false, when);
  EXPECT_EQ(live.str(),
            "2026-12-05, 09:07:03, 428920000, 429220000, 100000.00, 4, -50.00, -37.26, nan\n");
  std::ostringstream held;
  WriteRtlPower(held, t, true, when);
  EXPECT_NE(held.str().find("100000.00, 4, -40.00, -30.00, -20.00\n"), std::string::npos);
}

}  // namespace
}  // namespace orv::cli
