// SPDX-License-Identifier: GPL-3.0-or-later
// Stitching, evaluating, suspect search and verdict over a 20,000-point
// preview (30-1000 MHz at 50 kHz is 19,401 points).

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "emc/scan_sequencer.h"

namespace {

using namespace orv::emc;

constexpr int kSpans = 10;
constexpr int kPoints = 2001;

// The fixed seed gives every run the same input. Noise around 10 with deviation 2 carries a peak
// every 150 points from index 100, 13 per span, at 30 to 36: index 100 gives 30 + 100 % 7 = 32.
std::vector<std::vector<double>> Spectra() {
  std::mt19937 rng(1);
  std::normal_distribution<double> noise(10.0, 2.0);
  std::vector<std::vector<double>> spans(kSpans, std::vector<double>(kPoints));
  for (auto& s : spans) {
    for (double& v : s) v = noise(rng);
    for (int c = 100; c < kPoints; c += 150) s[static_cast<std::size_t>(c)] = 30.0 + c % 7;
  }
  return spans;
}

void BM_StitchSuspectsVerdict(benchmark::State& state) {
  const auto spans = Spectra();
  const LimitLine limit = std::get<LimitLine>(FindLimit("cispr32-b-10m"));
  // Both tables run from 30 to 1000 MHz, the whole scan, so no point lacks a correction.
  const CorrectionSet corrections({{CorrectionKind::Antenna,
                                    "af",
                                    {{30, 18}, {100, 10}, {300, 14}, {1000, 24}},
                                    true},
                                   {CorrectionKind::Cable, "cable", {{30, 1}, {1000, 4}}, true}});
  StitchedTrace t;
  for (auto _ : state) {
    t.clear();
    for (int j = 0; j < kSpans; ++j) {
      // Each span covers 2000 steps of 0.05, or 100 MHz, so its last point falls on the next one's
      // first. The last span starts at 900 instead of 930 to end at 1000 MHz, overlapping the one
      // before by 30 MHz.
      t.Append(spans[static_cast<std::size_t>(j)], 30.0 + 100.0 * j - (j == 9 ? 30 : 0), 0.05,
               20, 1000);
    }
    t.Evaluate(corrections, limit);
    const TraceJudgement live = JudgeTrace(t);
    const auto suspects = FindSuspects(t, {6.0, 10, 1.0});
    std::vector<FinalReading> finals;
    // Readings are derived from the suspects, with the second level 5 dB under the peak, so the
    // verdict's workload grows with the number of suspects found.
    for (const Suspect& s : suspects) finals.push_back({s.freqMHz, s.peak, s.peak - 5});
    const Verdict v = JudgeFinals(finals, corrections, limit, true);
    // Without these uses the compiler could drop work whose results nobody reads.
    benchmark::DoNotOptimize(live.worstMarginDb);
    benchmark::DoNotOptimize(v.rows.data());
  }
  state.counters["points"] = static_cast<double>(t.size());
}
BENCHMARK(BM_StitchSuspectsVerdict)->Unit(benchmark::kMillisecond);

}  // namespace
