// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's own time: a whole 30-1000 MHz preview pass on the simulated
// module paced at bus speed, against the sum of the bus times of its
// sub-span sweeps (the ratio to reach is 0.95), and the PC's CPU meanwhile.
// The limit lies far above every level, so there are no suspects and the
// scan is its preview.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/simulated_station.h"
#include "cli/emc_run.h"
#include "emc/limit_line.h"
#include "platform/bridge/sim_environment.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"
#include "sim/module/scene_environment.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "sweep/planning/plan_table.h"
#include "sweep/planning/sweep_plan.h"

namespace orv {
namespace {

// Clock divisor the application sets at connection: a 375 kHz bit clock.
constexpr std::uint8_t kClockDivisor[] = {0x86, 0x0F, 0x00};

// What the bus needs to clock the stepped stream of one sub-span.
double SweepBusSeconds(const Instrument& brought, const emc::SubSpan& sub) {
  PlanRequest request;
  const auto* at = std::find(kSpanByIndex.begin(), kSpanByIndex.end(), sub.spanMHz);
  request.spanIndex = static_cast<int>(at - kSpanByIndex.begin());
  request.Span = sub.spanMHz;
  request.Sweep = static_cast<unsigned>(sub.sweepIndex);
  request.Freq = sub.centerMHz;
  request.ScanEnCours = 2;
  const SweepPlan plan = PlanSweep(request);
  std::vector<std::uint8_t> built;
  const SteppedStream s =
      BuildSteppedStream(built, brought, plan.OffsetPLL2, plan.Divider, plan.NbFreq,
                         plan.steps.Pas1, plan.steps.Pas2, plan.steps.TDel);
  std::vector<std::uint8_t> stream(std::begin(kClockDivisor), std::end(kClockDivisor));
  stream.insert(stream.end(), built.begin(), built.begin() + static_cast<std::ptrdiff_t>(s.bytes));
  sim::I2cBus bus;
  sim::Mpsse mpsse(bus);
  std::vector<std::uint8_t> answers;
  return mpsse.execute(stream, answers);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

void BM_PreviewPassAgainstBusTime(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "orv_emc_bench";
  std::filesystem::create_directories(dir);
  const std::string limitPath = (dir / "high.lim").string();
  std::ofstream(limitPath) << "unit,dBm\ndetector,peak\n30,20\n1000,20\n";
  cli::EmcOptions o;
  o.sim = true;
  o.limit = limitPath;
  for (auto _ : state) {
    auto limit = std::get<emc::LimitLine>(emc::FindLimit(limitPath));
    auto sequencer = std::get<emc::ScanSequencer>(
        emc::ScanSequencer::Create({}, limit, emc::CorrectionSet()));
    const std::vector<emc::SubSpan> spans = sequencer.SubSpans();
    SimulatedStation station(sim::setupFromEnvironment(), bridge::desktopSimOptions());
    std::ostringstream out, err;
    cli::ScanFigures figures;
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    const int status =
        cli::RunEmcScan(station.context(), o, std::move(sequencer), out, err, false, &figures);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = CpuSeconds() - cpu0;
    if (status != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    double bus = 0.0;
    for (const emc::SubSpan& s : spans) bus += SweepBusSeconds(station.instrument(), s);
    state.counters["sub_spans"] = static_cast<double>(spans.size());
    state.counters["bus_s"] = bus;
    state.counters["preview_s"] = figures.previewSeconds;
    state.counters["bus_over_preview"] = bus / figures.previewSeconds;
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreviewPassAgainstBusTime)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace orv
