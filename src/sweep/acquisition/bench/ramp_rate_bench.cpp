// SPDX-License-Identifier: GPL-3.0-or-later
// Sweep rate of the 1000 MHz / 30 ms ramp on the simulated module paced at
// the bus speed, with the program's acquisition thread and its pause after
// each ramp. The rate to reach is 0.95 / (bus time of the ramp + pause).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"
#include "sweep/acquisition/tests/ramp_station.h"

namespace orv {
namespace {

constexpr double kPauseSeconds = 0.05;

// What the bus needs to clock the ramp stream of the present plan.
double RampBusSeconds(const Instrument& in) {
  std::vector<std::uint8_t> stream;
  const std::size_t bytes = BuildRampStream(stream, in, in.plan.NbFreq, in.settings.Sweep);
  sim::I2cBus bus;
  sim::Mpsse mpsse(bus);
  std::vector<std::uint8_t> answers;
  return mpsse.execute({stream.data(), bytes}, answers);
}

void AwaitSweepsBegun(const Instrument& in, unsigned count) {
  while (in.flags.sweepsBegun.load() < count)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void BM_RampSweepRate1000MHz30ms(benchmark::State& state) {
  testing::RampStation s(3, testing::Drive::Live);
  if (!s.up()) {
    state.SkipWithError("the simulated module did not come up");
    return;
  }
  s.Choose(1000, 0, 500.0);
  // Past the calibration and the sweep that only clears the screen.
  AwaitSweepsBegun(s.in(), s.in().flags.sweepsBegun.load() + 3);

  const unsigned first = s.in().flags.sweepsBegun.load();
  const auto start = std::chrono::steady_clock::now();
  unsigned next = first;
  for (auto _ : state) AwaitSweepsBegun(s.in(), ++next);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double bus = RampBusSeconds(s.in());
  const double rate = (next - first) / seconds;
  const double required = 0.95 / (bus + kPauseSeconds);
  state.counters["bus_ms"] = bus * 1e3;
  state.counters["sweeps_per_s"] = rate;
  state.counters["required_per_s"] = required;
  state.counters["meets"] = rate >= required ? 1.0 : 0.0;
}
BENCHMARK(BM_RampSweepRate1000MHz30ms)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
}  // namespace orv
