// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process cost of the headless tool: start, bring-up on the simulated
// module without bus pacing, one 10 MHz sweep, output.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

void BM_OneTenMegahertzSweep(benchmark::State& state) {
  const std::string command = std::string("'") + ORV_SWEEP_TOOL +
                              "' --sim --no-pacing --center 433.92 --span 10 >/dev/null";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("orv7300-sweep failed");
      break;
    }
  }
}
BENCHMARK(BM_OneTenMegahertzSweep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
