// SPDX-License-Identifier: GPL-3.0-or-later
// The waterfall's cost: one 5001-point sweep added and its row coloured and
// drawn in a 1000-pixel-wide window; and the 1000 MHz / 30 ms ramp's sweep
// rate with a waterfall window reading the history as the desktop does
// (argument 1) or without one (argument 0), with the process CPU it takes.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/qt/waterfall_raster.h"
#include "sweep/acquisition/tests/ramp_station.h"

namespace {

// Times the waterfall in two settings: on one thread with a made-up sweep, and on a running
// simulated station. In the station benchmark the sweeps come from the station itself; the timed
// loop only waits on its sweepsBegun counter, while an optional WindowReader thread colours and
// paints the same history. Comparing the counters with and without that thread shows what the
// reader costs the sweep.
constexpr int kColumns = 1000;
constexpr int kWindowHeight = 300;
constexpr unsigned kPoints = 5001;

screen::WaterfallPlan WidePlan() {
  screen::WaterfallPlan p;
  p.offset = 0.0;
  p.pas = 5;
  p.points = kPoints;
  p.span = 1000;
  p.mode = 2;
  return p;
}

void BM_AddSweepAndPaintItsRow(benchmark::State& state) {
  screen::WaterfallHistory history(screen::WaterfallHistory::kDefaultRows);
  qtview::WaterfallRaster raster;
  QImage window(kColumns, kWindowHeight, QImage::Format_RGB32);
  std::vector<double> sweep(kPoints);
  // A sawtooth from -90 to -54 with one spike: point 2500 has 2500 % 37 = 21, so it becomes -90 +
  // 21 + 60 = -9.
  for (unsigned i = 0; i < kPoints; ++i) sweep[i] = -90.0 + (i % 37) + (i == 2500 ? 60.0 : 0.0);
  const screen::WaterfallScale scale;
  history.add(WidePlan(), scale, sweep, 0.0);
  // One sweep is added and coloured before timing starts, so the raster's first-time setup stays
  // out of the measurement.
  raster.update(history, kColumns);
  double t = 0.0;
  for (auto _ : state) {
    // Time advances by 0.03 per sweep, so successive rows carry rising times.
    history.add(WidePlan(), scale, sweep, t += 0.03);
    benchmark::DoNotOptimize(raster.update(history, kColumns));
    QPainter p(&window);
    raster.paint(p, window.rect());
  }
  state.counters["history_MB"] = history.memoryBytes() / 1e6;
}
BENCHMARK(BM_AddSweepAndPaintItsRow)->Unit(benchmark::kMicrosecond);

// User plus system time of the whole process, so the work of every thread counts, the reader's
// included.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The count is absolute, not a number of further sweeps: the call returns at once when the counter
// has already reached it, and otherwise polls every 200 microseconds.
void AwaitSweepsBegun(const orv::Instrument& in, unsigned count) {
  while (in.flags.sweepsBegun.load() < count)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The window's timer: every 40 ms, colour what arrived and draw the rows.
class WindowReader {
 public:
  // The thread starts during construction and reads stop_, so stop_ must stay declared before
  // thread_. The history is held by reference and must outlive the reader.
  explicit WindowReader(const screen::WaterfallHistory& history)
      : thread_([this, &history] {
          qtview::WaterfallRaster raster;
          QImage window(kColumns, kWindowHeight, QImage::Format_RGB32);
          while (!stop_.load()) {
            raster.update(history, kColumns);
            QPainter p(&window);
            raster.paint(p, window.rect());
            p.end();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
          }
        }) {}
  ~WindowReader() {
    // The flag is looked at once per pass, so the join can wait for a paint and a 40 ms sleep to
    // end.
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void BM_RampSweepRateWithWaterfall(benchmark::State& state) {
  orv::testing::RampStation s(3, orv::testing::Drive::Live);
  if (!s.up()) {
    state.SkipWithError("the simulated module did not come up");
    return;
  }
  s.Choose(1000, 0, 500.0);
  // Lets three more sweeps begin after the new choice before anything is measured.
  AwaitSweepsBegun(s.in(), s.in().flags.sweepsBegun.load() + 3);
  // Declared after the station, so it is destroyed first and its thread has stopped before the
  // history goes away.
  std::unique_ptr<WindowReader> reader;
  if (state.range(0) != 0) reader = std::make_unique<WindowReader>(s.in().views.waterfall);

  const unsigned first = s.in().flags.sweepsBegun.load();
  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  unsigned next = first;
  // Each iteration waits for one more sweep. With first at 10 the targets are 11 to 70 over 60
  // iterations; if that took 1.8 s, the rate below would be 60 / 1.8 = 33.3 sweeps per second.
  for (auto _ : state) AwaitSweepsBegun(s.in(), ++next);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["sweeps_per_s"] = (next - first) / seconds;
  // 100 means one processor core kept busy; several threads together can exceed it.
  state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpuStart) / seconds;
  state.counters["rows"] = s.in().views.waterfall.status().rows;
}
// The timed thread mostly sleeps, so wall-clock time is reported instead of its CPU time.
BENCHMARK(BM_RampSweepRateWithWaterfall)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
