// SPDX-License-Identifier: GPL-3.0-or-later
// Span files: the configuration and one line of levels.

#include "files/formats/span_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/instrument.h"

namespace orv::files {
namespace {

// Checks the trace line through whole span files: the exact text written, the rounding a round
// trip costs, and where the reader stops. The damaged inputs are built by cutting the empty trace
// line off a formatted file and appending another, so the configuration lines before it stay
// valid.
TEST(SpanText, LevelsWithTwoDecimalsAndTheShortUnmeasuredMarker) {
  const std::vector<double> levels{-37.004, -80.5, kNotMeasured, 0.0};
  const std::string text = FormatSpanFile(Configuration{}, levels);
  EXPECT_TRUE(text.ends_with("\r\n-37.00,-80.50,-1e300,0.00\r\n")) << text;
  EXPECT_LT(text.size(), 200u);
  const SpanFile back = ParseSpanFile(text, Configuration{.Span = 3}, 5010);
  EXPECT_EQ(back.configuration, Configuration{});
  EXPECT_EQ(back.levels, (std::vector<double>{-37.0, -80.5, kNotMeasured, 0.0}));
}

TEST(SpanText, AWholeSweepReadsBackToTwoDecimals) {
  std::vector<double> levels(5001);
  // Runs from -100 to -31.5 in steps finer than the two decimals written, so rounding really
  // happens.
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = -100.0 + 0.0137 * i;
  const SpanFile back = ParseSpanFile(FormatSpanFile(Configuration{}, levels), {}, 5010);
  ASSERT_EQ(back.levels.size(), levels.size());
  // Rounding to two decimals moves a level by at most half of 0.01; the 1e-9 allows for binary
  // floating-point error.
  for (std::size_t i = 0; i < levels.size(); ++i)
    EXPECT_NEAR(back.levels[i], levels[i], 0.005 + 1e-9);
}

TEST(SpanText, ReaderAcceptsOtherSeparatorsAndStopsAtJunk) {
  const std::string head = FormatSpanFile(Configuration{}, {});
  const std::string body = head.substr(0, head.size() - 2);  // without the empty trace line
  EXPECT_EQ(ParseSpanFile(body + "1.5 2.5\t3.5; 4.5\n", {}, 10).levels,
            (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(ParseSpanFile(body + "1,2,x,4\n", {}, 10).levels, (std::vector<double>{1, 2}));
  EXPECT_EQ(ParseSpanFile(body + "1,2,3,4\n", {}, 3).levels, (std::vector<double>{1, 2, 3}));
  // With only the configuration lines left there is no trace line to index, and the reader must
  // return no levels.
  EXPECT_TRUE(ParseSpanFile(body, {}, 10).levels.empty());
}

}  // namespace
}  // namespace orv::files
