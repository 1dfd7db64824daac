// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/trace_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace orv::markers {
namespace {

// Runs the trace modes over seeded random sweeps and small hand-made ones and compares the result
// with values worked out separately. Each state gets its mode first and then its sweeps, since
// setting a mode other than View discards what is held. The last test covers turning names into
// modes and back.
std::vector<std::vector<double>> randomSweeps(int count, int points) {
  std::mt19937 gen(3);
  std::normal_distribution<double> level(-80.0, 5.0);
  std::vector<std::vector<double>> sweeps(count, std::vector<double>(points));
  for (auto& s : sweeps) std::generate(s.begin(), s.end(), [&] { return level(gen); });
  return sweeps;
}

TEST(TraceModes, HoldsAverageAndFreezeFollowEverySweep) {
  const auto sweeps = randomSweeps(20, 64);
  // The count of 20 matches the number of sweeps, so the average stays a plain mean throughout;
  // with the default of 10 the later sweeps would weigh more and the comparison below would fail.
  TraceModeState maxHold, minHold, average(20), write;
  maxHold.setMode(TraceMode::MaxHold);
  minHold.setMode(TraceMode::MinHold);
  average.setMode(TraceMode::Average);
  std::vector<double> shownMax, shownMin, shownAverage;
  for (const auto& s : sweeps) {
    const auto max = maxHold.apply(s);
    // apply returns a view of the state's own buffer, which the next sweep overwrites, so the
    // result is copied out.
    shownMax.assign(max.begin(), max.end());
    const auto min = minHold.apply(s);
    shownMin.assign(min.begin(), min.end());
    const auto avg = average.apply(s);
    shownAverage.assign(avg.begin(), avg.end());
    const auto w = write.apply(s);
    EXPECT_TRUE(std::equal(w.begin(), w.end(), s.begin(), s.end()));
  }
  for (std::size_t i = 0; i < shownMax.size(); ++i) {
    double hi = -1e9, lo = 1e9, sum = 0.0;
    for (const auto& s : sweeps) {
      hi = std::max(hi, s[i]);
      lo = std::min(lo, s[i]);
      sum += s[i];
    }
    EXPECT_EQ(shownMax[i], hi);
    EXPECT_EQ(shownMin[i], lo);
    EXPECT_NEAR(shownAverage[i], sum / sweeps.size(), 1e-9);
  }
  EXPECT_EQ(minHold.sweepsHeld(), 20);
}

TEST(TraceModes, ViewFreezesAndANewModeOrPlanStartsAgain) {
  TraceModeState state;
  state.setMode(TraceMode::MaxHold);
  state.apply(std::vector<double>{-50, -60});
  state.setMode(TraceMode::View);
  const auto frozen = state.apply(std::vector<double>{-10, -10});
  EXPECT_EQ(std::vector<double>(frozen.begin(), frozen.end()), (std::vector<double>{-50, -60}));
  state.setMode(TraceMode::MinHold);
  state.apply(std::vector<double>{-30, -30});
  // Point by point against -30, -30: -20 is higher and is dropped, -40 is lower and replaces it.
  const auto held = state.apply(std::vector<double>{-20, -40});
  EXPECT_EQ(std::vector<double>(held.begin(), held.end()), (std::vector<double>{-30, -40}));
  // Another plan (another length) starts from its first sweep.
  const auto other = state.apply(std::vector<double>{-70, -70, -70});
  EXPECT_EQ(other.size(), 3u);
  EXPECT_EQ(state.sweepsHeld(), 1);
}

TEST(TraceModes, ScpiNames) {
  struct Case {
    const char* name;
    std::optional<TraceMode> mode;
  };
  // Only the whole short or long form matches, in any case; a shorter cut such as MAX gives
  // nothing.
  for (const Case& c : {Case{"WRIT", TraceMode::Write}, Case{"write", TraceMode::Write},
                        Case{"MAXHold", TraceMode::MaxHold}, Case{"minh", TraceMode::MinHold},
                        Case{"AVERage", TraceMode::Average}, Case{"VIEW", TraceMode::View},
                        Case{"MAX", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(traceModeFromName(c.name), c.mode) << c.name;
  }
  EXPECT_EQ(traceModeName(TraceMode::MinHold), "MINH");
}

}  // namespace
}  // namespace orv::markers
