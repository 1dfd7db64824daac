// SPDX-License-Identifier: GPL-3.0-or-later
// Sweep rate and CPU per sweep of the headless tool on the emulated FT2232D
// (FtdiDriver, libftdi1, libusb, umockdev) against the simulated bridge, side
// by side, both paced by the bus clock. Each figure is the difference
// between a run of 1 + K sweeps and a run of 1, so start-up and bring-up
// cancel out. CPU is the tool's own (user + system), not the launcher's.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Plan {
  const char* options;
  int extraSweeps;
};
constexpr Plan kPlans[] = {
    {"--center 500 --span 1000 --sweep-time 30ms", 60},  // ramp
    {"--center 500 --span 1000 --sweep-time 1s", 10},    // stepped, 5001 points
};

struct Cost {
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  bool ok = false;
};

Cost Run(bool emulated, const Plan& plan, int sweeps) {
  const std::string times = "/tmp/orv_usbemu_bench_" + std::to_string(::getpid());
  std::string command = emulated ? std::string("'") + ORV_USBEMU + "' --chip 2232d -- " : "";
  command += "/usr/bin/time -f '%U %S' -o '" + times + "' '" + ORV_SWEEP_TOOL + "' " +
             (emulated ? "" : "--sim ") + plan.options + " --count " + std::to_string(sweeps) +
             " >/dev/null 2>&1";
  const auto t0 = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  Cost cost;
  cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double user = 0.0;
  double system = 0.0;
  std::ifstream(times) >> user >> system;
  std::remove(times.c_str());
  cost.cpuSeconds = user + system;
  cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return cost;
}

void BM_SweepOnBridge(benchmark::State& state) {
  const bool emulated = state.range(0) != 0;
  const Plan& plan = kPlans[state.range(1)];
  double cpu = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    const Cost one = Run(emulated, plan, 1);
    const Cost many = Run(emulated, plan, 1 + plan.extraSweeps);
    if (!one.ok || !many.ok) {
      state.SkipWithError("orv7300-sweep failed");
      break;
    }
    const double perSweep = (many.wallSeconds - one.wallSeconds) / plan.extraSweeps;
    state.SetIterationTime(perSweep);
    wall += perSweep;
    cpu += (many.cpuSeconds - one.cpuSeconds) / plan.extraSweeps;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sweeps_per_s"] = n / wall;
  state.counters["cpu_ms_per_sweep"] = 1000.0 * cpu / n;
  state.SetLabel(std::string(emulated ? "emulated FT2232D" : "simulated bridge") + ", " +
                 plan.options);
}
BENCHMARK(BM_SweepOnBridge)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"emulated", "plan"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
