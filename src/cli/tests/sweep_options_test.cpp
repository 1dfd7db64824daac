// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line parsing: every value the panel offers is accepted, anything
// else is refused with the allowed values named.

#include "cli/sweep_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {
namespace {

// Takes a vector so that a braced list can be passed straight in; the views point at string
// literals, which outlive the result.
ParseResult Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

TEST(SweepOptionsTest, BadOptionsAndValuesNameWhatIsAllowed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view named;  // what the message must name
  };
  // A pair of options can fail on what it adds up to: 100 to 103 gives a span of 3, which is not
  // on offer, so the span list is named, while 100 to 110 gives 10 and contradicts --span 20.
  const Case cases[] = {
      {{"--rbw", "5k"}, "1M, 120k, 12k"},
      {{"--span", "300"}, "1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0"},
      {{"--sweep-time", "2s"}, "30ms, 50ms, 100ms, 200ms, 500ms, 1s"},
      {{"--vbw", "3k"}, "300k, 1k, 10k"},
      {{"--ref", "10"}, "20, 0, -20"},
      {{"--unit", "dBW"}, "dBm, dBuV"},
      {{"--avg", "3"}, "1, 2, 4, 8, 16, 32, 64"},
      {{"--detector", "rms"}, "peak, qpeak"},
      {{"--format", "json"}, "csv, remote"},
      {{"--count", "0"}, "whole number from 1"},
      {{"--count", "2x"}, "whole number from 1"},
      {{"--center", "1000.5"}, "from 0 to 1000 MHz"},
      {{"--start", "abc"}, "from 0 to 1000 MHz"},
      {{"--stop", "-1"}, "from 0 to 1000 MHz"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--sim", "--span"}, "--span: missing value"},
      {{"--sim=yes"}, "--sim: takes no value"},
      {{"--center", "100", "--start", "95"}, "either --center or --start/--stop"},
      {{"--start", "100", "--stop", "103"}, "1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0"},
      {{"--start", "100", "--stop", "90"}, "stop - start"},
      {{"--start", "100", "--stop", "110", "--span", "20"}, "does not match"},
      {{"--no-pacing"}, "only with --sim"},
      {{"--xls", "a.xls", "--each"}, "--xls: writes the last trace only"},
      {{"--xls", "a.xls", "--format", "csv"}, "not with --each or --format"},
      {{"--xls="}, "--xls: missing file name"},
      {{"--span", "0", "--format", "rtl_power"}, "rtl_power has no form for zero span"},
  };
  for (const Case& c : cases) {
    const ParseResult r = Parse(c.args);
    // get_if yields null when the arguments were accepted, so the assertion must come before the
    // message is read. It ends the whole test, leaving later cases unrun.
    const auto* error = std::get_if<UsageError>(&r);
    ASSERT_NE(error, nullptr) << c.args.front();
    EXPECT_NE(error->message.find(c.named), std::string::npos)
        << "message: " << error->message << "\nexpected to contain: " << c.named;
  }
}

TEST(SweepOptionsTest, UsageLineNamesEveryOptionWithItsValues) {
  const std::string usage = UsageLine();
  // Each part is searched for on its own: the order of values within an option is fixed, the order
  // of the options in the line is not.
  for (std::string_view part :
       {"--sim", "--no-pacing", "--center MHz", "--start MHz --stop MHz",
        "--span 1000|500|200|100|50|20|10|5|2|1|0", "--sweep-time 30ms|50ms|100ms|200ms|500ms|1s",
        "--rbw 1M|120k|12k", "--vbw 300k|1k|10k", "--ref 20|0|-20", "--unit dBm|dBuV",
        "--avg 1|2|4|8|16|32|64", "--detector peak|qpeak", "--max-hold", "--count N", "--each",
        "--format csv|remote|rtl_power | --xls FILE"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

TEST(SweepOptionsTest, EveryListedValueIsStoredAsTheControlTakesIt) {
  // Mixes --name=value with --name value; the -20 after --ref must be taken as a value although it
  // begins with a dash.
  const ParseResult r = Parse(
      {"--sim",  "--no-pacing", "--center=433.92", "--span", "10",         "--sweep-time", "500ms",
       "--rbw",  "12k",         "--vbw=1k",        "--ref",  "-20",        "--unit",       "dBuV",
       "--avg",  "16",          "--detector",      "qpeak",  "--max-hold", "--count",      "5",
       "--each", "--format",    "remote"});
  const auto* o = std::get_if<SweepOptions>(&r);
  // The streamed text is evaluated only when the assertion fails, and then r holds the UsageError,
  // so std::get does not throw.
  ASSERT_NE(o, nullptr) << std::get<UsageError>(r).message;
  EXPECT_TRUE(o->sim);
  EXPECT_TRUE(o->noPacing);
  EXPECT_DOUBLE_EQ(o->center.value(), 433.92);
  EXPECT_EQ(o->span, 10u);
  // Indexes count from 0 in the order the usage line lists the values: 500ms is the fifth sweep
  // time, so 4, and 12k the third bandwidth, so 2. The span is stored in MHz instead.
  EXPECT_EQ(o->sweepIndex, 4);
  EXPECT_EQ(o->rbwIndex, 2);
  EXPECT_EQ(o->vbw, 1);
  EXPECT_EQ(o->refIndex, 2);
  EXPECT_EQ(o->unit, 1);
  // The power of two, not the factor itself: 2^4 = 16.
  EXPECT_EQ(o->avgExponent, 4);
  EXPECT_EQ(o->detector, Detector::QuasiPeak);
  EXPECT_TRUE(o->maxHold);
  EXPECT_EQ(o->count, 5);
  EXPECT_TRUE(o->each);
  EXPECT_EQ(o->format, OutputFormat::Remote);
}

TEST(SweepOptionsTest, DefaultsLeaveThePanelAsItIs) {
  const ParseResult r = Parse({});
  const auto* o = std::get_if<SweepOptions>(&r);
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->sim);
  // For an optional such as center this tests whether a value is present, so even a stored 0 would
  // count as set.
  EXPECT_FALSE(o->span || o->center || o->start || o->stop || o->sweepIndex || o->rbwIndex ||
               o->vbw || o->refIndex || o->unit || o->avgExponent || o->detector);
  EXPECT_EQ(o->count, 1);
  EXPECT_EQ(o->format, OutputFormat::Csv);
}

TEST(SweepOptionsTest, StartAndStopGiveTheSpan) {
  const ParseResult r = Parse({"--start", "400", "--stop", "450"});
  const auto* o = std::get_if<SweepOptions>(&r);
  ASSERT_NE(o, nullptr);
  // Without --span the difference is filled in, 450 - 400 = 50, and start stays set beside it.
  EXPECT_EQ(o->span, 50u);
  EXPECT_DOUBLE_EQ(o->start.value(), 400.0);
}

}  // namespace
}  // namespace orv::cli
