// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/status_indicators.h"

#include <gtest/gtest.h>

#include "sweep/planning/tests/main_panel_fixture.h"

namespace orv {
namespace {

// Drives the UNCAL, averaging and memory indicators through the instrument settings and checks the
// text that lands on the panel. The shared `in` keeps its values between calls within a test, so a
// later check starts from what the earlier one left.
class StatusIndicatorsTest : public testing::MainPanelTest {
 protected:
  std::string Uncal(unsigned span, unsigned sweep, int filtreA, int filtreV) {
    in.settings.Span = span;
    in.settings.Sweep = sweep;
    in.settings.FiltreA = filtreA;
    in.settings.FiltreV = filtreV;
    MessageUncal(ctx);
    return Text(MAIN_UNCAL);
  }
};

TEST_F(StatusIndicatorsTest, UncalFollowsTheSettleLimits) {
  EXPECT_EQ(Uncal(1000, 3, 0, 0), "");
  EXPECT_EQ(Uncal(1000, 2, 0, 0), "UNCAL");
  // Rule 12 applies at sweep index 4 only, so index 5 clears the text.
  EXPECT_EQ(Uncal(10, 4, 2, 0), "UNCAL");
  EXPECT_EQ(Uncal(10, 5, 2, 0), "");
  // With these filter settings rules 11 and 1 ignore the sweep index, so slowing down does not
  // help.
  for (unsigned w = 0; w < 6; ++w) {
    EXPECT_EQ(Uncal(20, w, 2, 0), "UNCAL") << w;
    EXPECT_EQ(Uncal(1000, w, 0, 1), "UNCAL") << w;
  }
  EXPECT_EQ(Uncal(200, 0, 0, 0), "UNCAL");
  EXPECT_EQ(Uncal(200, 1, 0, 0), "");
}

TEST_F(StatusIndicatorsTest, AveragingIndicatorShowsTheFactor) {
  in.settings.CoefMoy = 6;
  MessageUncal(ctx);
  // The setting is an exponent: 2^6 = 64.
  EXPECT_EQ(Text(MAIN_AVG), "AVG-64");
  in.settings.CoefMoy = 0;
  MessageUncal(ctx);
  EXPECT_EQ(Text(MAIN_AVG), "");
}

TEST_F(StatusIndicatorsTest, MemoryIndicatorNamesTheTraceShown) {
  in.settings.plotM = 1;
  in.settings.typMem = 1;
  MessageMEM(ctx);
  EXPECT_EQ(Text(MAIN_MEMMODE), "Span-Ref");
  in.settings.plotM = 0;
  MessageMEM(ctx);
  EXPECT_EQ(Text(MAIN_MEMMODE), "");
}

}  // namespace
}  // namespace orv
