// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve configuration lines: the Part's default lines, round trips,
// damaged files and values out of range.

#include "files/formats/configuration_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/formats/text_lines.h"
#include "testing/german_locale.h"

namespace orv::files {
namespace {

// Checks the configuration reader and writer against each other and against literal text. Parse
// splits the text and reads it over a start configuration, which is the default one unless a test
// passes its own. Tests that pass their own start can tell a value read from the file from one
// left alone.
Configuration Parse(std::string_view text, Configuration start = {}) {
  return ParseConfiguration(SplitLines(text), start);
}

TEST(ConfigurationText, DefaultLinesGiveTheDefaultConfiguration) {
  // The start differs from the defaults in Span and Freq, so the result is only equal if the text
  // overrides both.
  EXPECT_EQ(Parse(kDefaultConfigurationText, Configuration{.Span = 5, .Freq = 12.0}),
            Configuration{});
}

TEST(ConfigurationText, WritesTwelveCrLfLinesWithSixDecimals) {
  Configuration c;
  c.Span = 10;
  c.Freq = 433.92;
  c.RepFreq = 2;
  c.EchelledB = 2;
  c.RefMax = -10.0;
  c.ScanEnCours = 12;
  c.DetectMax = 1;
  c.nbMaxAff = 7;
  // Fifteen values fit on twelve lines because three lines hold a pair: Freq with RepFreq,
  // EchelledB with RefMax, DetectMax with nbMaxAff.
  EXPECT_EQ(FormatConfiguration(c),
            "10\r\n433.920000 2\r\n3\r\n0\r\n0\r\n72\r\n0\r\n2 -10.000000\r\n0\r\n12\r\n0\r\n"
            "1 7\r\n");
}

TEST(ConfigurationText, ReadsBackWhatItWrites) {
  Configuration c{.Span = 2,
                  .Freq = 999.0,
                  .RepFreq = 1,
                  .Sweep = 5,
                  .FiltreA = 2,
                  .FiltreV = 1,
                  .iRefdB = 40,
                  .dB = 1,
                  .EchelledB = 2,
                  .RefMax = -37.5,
                  .RunStop = 1,
                  .ScanEnCours = 12,
                  .CoefMoy = 6,
                  .DetectMax = 1,
                  .nbMaxAff = 10};
  // Parse begins from the defaults, so a line lost on the way would show: iRefdB would come back
  // as 72 instead of 40.
  EXPECT_EQ(Parse(FormatConfiguration(c)), c);
}

// A desktop whose C library writes and reads decimal commas must change
// nothing in the files.
TEST(ConfigurationText, GermanLocaleChangesNothing) {
  const testing::GermanLocale german;
  if (!german.active()) GTEST_SKIP() << "no German locale could be made (localedef)";
  char cLibrary[8];
  std::snprintf(cLibrary, sizeof cLibrary, "%.1f", 2.5);
  ASSERT_STREQ(cLibrary, "2,5");  // the C library really writes commas now
  Configuration c{.Freq = 500.0, .RefMax = -12.25};
  const std::string text = FormatConfiguration(c);
  const Configuration back = Parse(text);
  // The round trip alone would also pass if writer and reader both used commas, so the text itself
  // is checked for the point.
  EXPECT_NE(text.find("500.000000 0\r\n"), std::string::npos) << text;
  EXPECT_EQ(back, c);
}

TEST(ConfigurationText, LfLinesAndStrayBlanksAreRead) {
  const Configuration c = Parse("20\n  100.5\t1\n2\n1\n2\n40\n1\n2 -5\n1\n12\n3\n1 3");
  EXPECT_EQ(c.Span, 20);
  EXPECT_DOUBLE_EQ(c.Freq, 100.5);
  EXPECT_EQ(c.RepFreq, 1);
  EXPECT_DOUBLE_EQ(c.RefMax, -5.0);
  EXPECT_EQ(c.nbMaxAff, 3);
}

TEST(ConfigurationText, UnreadableOrMissingLinesKeepTheStartValues) {
  const Configuration start{.Span = 50, .Freq = 300.0, .RepFreq = 1, .iRefdB = 40, .CoefMoy = 3};
  // Line 2 has a comma decimal, line 6 is text, the file ends after line 7.
  const Configuration c = Parse("10\r\n433,92 0\r\n3\r\n0\r\n0\r\nabc\r\n1\r\n", start);
  EXPECT_EQ(c.Span, 10);
  EXPECT_DOUBLE_EQ(c.Freq, 300.0);
  EXPECT_EQ(c.RepFreq, 1);
  EXPECT_EQ(c.iRefdB, 40);
  EXPECT_EQ(c.dB, 1);
  EXPECT_EQ(c.CoefMoy, 3);
}

// Values used as menu offsets, divisors or loop bounds never leave their range.
TEST(ConfigurationText, ValuesAreBroughtIntoRange) {
  struct Case {
    const char* text;
    Configuration expected;
  };
  const Configuration base;
  auto with = [&base](auto change) {
    Configuration c = base;
    change(c);
    return c;
  };
  const Case cases[] = {
      {"1000\n500 7\n3\n0\n0\n72\n5\n3 20\n9\n1\n10\n4 0\n", with([](Configuration& c) {
         // Bad values do not all go the same way: 20 for RefMax stops at the upper bound 0 and 10
         // for CoefMoy at 6, but 5 for dB becomes 0 while 9 for RunStop becomes 1.
         c.RepFreq = 0, c.dB = 0, c.EchelledB = 1, c.RefMax = 0.0, c.RunStop = 1, c.CoefMoy = 6,
         c.DetectMax = 1, c.nbMaxAff = 1;
       })},
      {"1000\n500 -1\n3\n0\n0\n72\n-1\n2 -99\n-3\n1\n-2\n0 11\n", with([](Configuration& c) {
         // The low side: RefMax -99 stops at -50 and CoefMoy -2 at 0, yet RunStop -3 still gives
         // 1.
         c.EchelledB = 2, c.RefMax = -50.0, c.RunStop = 1, c.CoefMoy = 0, c.nbMaxAff = 10;
       })},
      {"1000\n500 0\n3\n0\n0\n72\n0\n1 nan\n0\n1\n0\n0 5\n", base},
      {"1000\n500 0\n3\n0\n0\n72\n0\n1 inf\n0\n1\n0\n0 99999999999\n", base},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace orv::files
