// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a span file of a 5001-point sweep: reading the text alone, and
// reading plus applying it on the simulated module (configuration replayed
// through the callbacks, memory trace filled).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/formats/span_text.h"
#include "files/lecture_config.h"
#include "sim/module/simulation_setup.h"
#include "uir_constants.h"

namespace orv::files {
namespace {

// Measures span file loading twice: once as reading and parsing alone, once as the full
// LoadSpanFile command on a simulated station. Both benchmarks first have WriteSpanFile produce a
// file in the temporary directory, outside the timed loop. The second one also searches for the
// configuration with the longest sweep, so that the timed load has the most points to fill.
constexpr std::size_t kPoints = 5001;
constexpr int kSpans[] = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

std::filesystem::path WriteSpanFile(const Configuration& c) {
  std::vector<double> levels(kPoints);
  // A straight ramp from -95.0 at point 0 to -40.0 at point 5000.
  for (std::size_t i = 0; i < kPoints; ++i) levels[i] = -95.0 + 0.011 * static_cast<double>(i);
  const auto path = std::filesystem::temp_directory_path() / "orv-bench-5001.spn";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << FormatSpanFile(c, levels);
  return path;
}

void BM_ReadSpanFile(benchmark::State& state) {
  const auto path = WriteSpanFile(Configuration{});
  for (auto _ : state) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    const SpanFile file = ParseSpanFile(bytes, Configuration{}, kTraceCapacity);
    benchmark::DoNotOptimize(file.levels.data());
  }
  state.counters["levels"] = static_cast<double>(kPoints);
}
BENCHMARK(BM_ReadSpanFile)->Unit(benchmark::kMillisecond);

void BM_LoadSpanFile(benchmark::State& state) {
  SimulatedStation station(
      sim::setupFromJson(nlohmann::json::parse(R"({"identity": 3, "emitters": []})"), "bench"),
      bridge::SimOptions{});
  // Waits asked of this runtime return at once, so they do not count in the timings.
  station.ui().SetSleeper([](double) {});
  Context& ctx = station.context();
  BindCallbacks(ctx);
  const int main = station.ui().LoadPanel(0, "orv7300.uir", MAIN);
  // LoadSpanFile calls a menu callback with this panel and menu bar, so both must be stored before
  // the first load.
  ctx.in.app.Panel[MAIN] = main;
  ctx.in.app.menu = station.ui().GetPanelMenuBar(main);
  // The span, filter and sweep time whose stepped sweep has the most points
  // (5001).
  Configuration c;
  c.ScanEnCours = 2;
  unsigned most = 0;
  for (int span : kSpans) {
    for (int rbw = 0; rbw < 3; ++rbw) {
      for (int sweep = 0; sweep < 6; ++sweep) {
        // Span, filter and sweep are overwritten in each of the 180 trials, so replacing c midway
        // does not disturb the search.
        Configuration trial = c;
        trial.Span = span;
        trial.FiltreA = rbw;
        trial.Sweep = sweep;
        Lecture_config(ctx, trial);
        // Strictly greater: among equal point counts the first combination found stays.
        if (ctx.in.plan.NbFreq > most) {
          most = ctx.in.plan.NbFreq;
          c = trial;
        }
      }
    }
  }
  // The search leaves the station on its last trial, not the best one; loading this file brings
  // the best configuration back.
  const auto path = WriteSpanFile(c);
  for (auto _ : state) {
    const SpanLoad load = LoadSpanFile(ctx, path);
    benchmark::DoNotOptimize(load.complete);
  }
  state.counters["NbFreq"] = static_cast<double>(ctx.in.plan.NbFreq);
  state.counters["span_MHz"] = c.Span;
  state.counters["rbw_index"] = c.FiltreA;
  state.counters["sweep_index"] = c.Sweep;
  state.counters["module_up"] = ctx.in.module.ComI2C;
  ctx.in.flags.ScanEnCours = 0;
  ctx.in.settings.RunStop = 0;
  ctx.in.flags.RunQPeak = 1;
  if (ctx.in.flags.poolHandle != 0) station.ui().CmtDiscardThreadPool(ctx.in.flags.poolHandle);
}
BENCHMARK(BM_LoadSpanFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv::files
