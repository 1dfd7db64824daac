// SPDX-License-Identifier: GPL-3.0-or-later
// Stepped sweeps: the cost of building the largest streams, and the PC-side
// share of a whole sweep (queue flush, stream building, the writes into a
// bridge that only counts, the read, the interleave and the trace
// computation) against the bus time the simulator gives the same stream.
// The PC side should stay within a few percent of the bus time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/bridge/driver.h"
#include "platform/uir/runtime.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "sweep/planning/sweep_plan.h"
#include "testing/idle_driver.h"
#include "trace/trace_computation.h"
#include "trace/trace_inputs.h"

namespace orv {
namespace {

// Clock divisor the application sets at connection: a 375 kHz bit clock.
constexpr std::uint8_t kClockDivisor[] = {0x86, 0x0F, 0x00};

// A bridge that takes any write at once and answers every read in full.
class CountingSink final : public testing::IdleDriver {
 public:
  std::size_t bytesWritten = 0;

  bridge::Status write(bridge::Handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    bytesWritten += bytes.size();
    written = static_cast<std::uint32_t>(bytes.size());
    return bridge::FT_OK;
  }
  bridge::Status read(bridge::Handle, std::span<std::uint8_t> destination,
                      std::uint32_t& received) override {
    std::memset(destination.data(), 0x80, destination.size());
    received = static_cast<std::uint32_t>(destination.size());
    return bridge::FT_OK;
  }
};

// The state after bring-up, with the plan of a span entry and sweep time.
void Prepare(Instrument& in, int spanIndex, unsigned sweep) {
  in.module.AddrPLL = {0xC0, 0xC6, 0xC4, 0};
  in.module.AddrFPGA = {0xB2, 0xB0, 0xB4, 0xB6};
  in.module.FThandle = 1;
  in.module.buffCommande.assign(kCommandQueueBytes, 0);
  for (auto* levels : {&in.buffers.niv, &in.buffers.nivMoy, &in.buffers.nivMem, &in.buffers.nivAmB,
                       &in.buffers.nivMemAff}) {
    levels->assign(kTraceCapacity, 0.0);
  }
  in.buffers.valADC.assign(kTraceCapacity, 0);
  in.buffers.valADC1.assign(kTraceCapacity, 0);
  in.flags.ScanEnCours = 2;
  in.settings.Span = kSpanByIndex[static_cast<std::size_t>(spanIndex)];
  in.settings.Sweep = sweep;
  in.settings.Freq = 500.0;

  PlanRequest request;
  request.spanIndex = spanIndex;
  request.Span = in.settings.Span;
  request.Sweep = sweep;
  request.Freq = in.settings.Freq;
  request.ScanEnCours = 2;
  const SweepPlan plan = PlanSweep(request);
  in.plan.Pas1 = plan.steps.Pas1;
  in.plan.Pas2 = plan.steps.Pas2;
  in.plan.TDel = plan.steps.TDel;
  in.plan.NbFreq = plan.NbFreq;
  in.plan.Pas = plan.Pas;
  in.plan.Divider = plan.Divider;
  in.plan.Offset = plan.Offset;
  in.plan.OffsetPLL2 = plan.OffsetPLL2;
}

SteppedStream Build(std::vector<std::uint8_t>& buffer, const Instrument& in) {
  const Plan& p = in.plan;
  return BuildSteppedStream(buffer, in, p.OffsetPLL2, p.Divider, p.NbFreq, p.Pas1, p.Pas2, p.TDel);
}

double BusSeconds(const Instrument& in) {
  std::vector<std::uint8_t> stream(std::begin(kClockDivisor), std::end(kClockDivisor));
  std::vector<std::uint8_t> built;
  const SteppedStream s = Build(built, in);
  stream.insert(stream.end(), built.begin(), built.begin() + static_cast<std::ptrdiff_t>(s.bytes));
  sim::I2cBus bus;
  sim::Mpsse mpsse(bus);
  std::vector<std::uint8_t> answers;
  return mpsse.execute(stream, answers);
}

void BM_BuildSteppedStream(benchmark::State& state) {
  Instrument in;
  Prepare(in, static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  std::vector<std::uint8_t> buffer;
  SteppedStream s;
  for (auto _ : state) {
    s = Build(buffer, in);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(s.bytes);
  state.counters["points"] = in.plan.NbFreq;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
// 1000 MHz at 1 s (5001 points) and 1 MHz at 1 s (ten passes).
BENCHMARK(BM_BuildSteppedStream)->Args({0, 5})->Args({9, 5})->Unit(benchmark::kMicrosecond);

void BM_SteppedSweepPcSide(benchmark::State& state) {
  Instrument in;
  Prepare(in, static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  uir::Runtime ui;
  CountingSink sink;
  Context ctx{in, ui, sink};
  const Plan& p = in.plan;
  const int n = static_cast<int>(p.NbFreq);

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DemandeADC8bPLL(ctx, p.Divider, p.NbFreq, p.Pas1, p.Pas2, p.TDel));
    const trace::ComputedTrace computed = trace::computeTrace(in, trace::snapshotInputs(in, n));
    benchmark::DoNotOptimize(computed);
  }
  const double pcSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  const double busSeconds = BusSeconds(in);
  state.counters["bus_ms"] = busSeconds * 1e3;
  state.counters["pc_share_pct"] = 100.0 * pcSeconds / busSeconds;
  state.counters["points"] = p.NbFreq;
}
// 1000 MHz at 1 s, 10 MHz at 100 ms, zero span at 30 ms.
BENCHMARK(BM_SteppedSweepPcSide)
    ->Args({0, 5})
    ->Args({6, 2})
    ->Args({kZeroSpanIndex, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
