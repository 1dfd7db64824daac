// SPDX-License-Identifier: GPL-3.0-or-later
// Remote control costs: formatting a 5001-point trace on the server thread
// (ASCII and binary), round trips through a real localhost socket to the
// running instrument, and the UI thread's longest stall while a client
// reads traces 50 times a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/bridge/sim_environment.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/remote_control.h"
#include "remote/scpi/responses.h"
#include "remote/testing/socket_client.h"
#include "sim/module/scene_environment.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<double> Trace5001() {
  std::vector<double> v(5001);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = -90.0 + 0.0137 * static_cast<double>(i % 997);
  return v;
}

void BM_TraceAscii(benchmark::State& state) {
  // Built before the timed loop, so only the formatting is measured.
  const auto levels = Trace5001();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scpi::DataList(levels, scpi::DataFormat::Ascii, scpi::ByteOrder::Normal));
  }
}
BENCHMARK(BM_TraceAscii)->Unit(benchmark::kMicrosecond);

void BM_TraceReal32(benchmark::State& state) {
  const auto levels = Trace5001();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scpi::DataList(levels, scpi::DataFormat::Real32, scpi::ByteOrder::Normal));
  }
}
BENCHMARK(BM_TraceReal32)->Unit(benchmark::kMicrosecond);

// The desktop simulator's instrument with its UI thread running the event
// loop, as in the program, and the server on an ephemeral port.
class LiveInstrument {
 public:
  // Starts the UI thread and returns once the server has a port. The panel, the menu and the
  // server are all set up in a deferred call, so that they are created on the thread that runs the
  // event loop.
  LiveInstrument() : station_(sim::setupFromEnvironment(), bridge::desktopSimOptions()) {
    Context& ctx = station_.context();
    BindCallbacks(ctx);
    ui_ = std::thread([this, &ctx] {
      ctx.ui.PostDeferredCall([this, &ctx] {
        ctx.in.app.Panel[MAIN] = ctx.ui.LoadPanel(0, "orv7300.uir", MAIN);
        ctx.in.app.menu = ctx.ui.GetPanelMenuBar(ctx.in.app.Panel[MAIN]);
        ReplayCommit(ctx, MAIN_SPAN);
        remote_ = std::make_unique<RemoteControl>(ctx, RemoteHooks{});
        ServerOptions o;
        // Port 0 lets the system pick a free port; the real number is read back after Start.
        o.port = 0;
        remote_->Start(o);
        port_ = remote_->Port();
      });
      ctx.ui.RunUserInterface();
      // Destroyed here, on the UI thread, because stopping the server belongs on the thread that
      // started it.
      remote_.reset();
    });
    while (port_.load() == 0) std::this_thread::sleep_for(1ms);
  }
  // The run flags change first so that the acquisition can finish, then the event loop ends and
  // its thread is joined. The pool goes last, as discarding it waits for the function still
  // running there.
  ~LiveInstrument() {
    Context& ctx = station_.context();
    ctx.in.flags.ScanEnCours = 0;
    ctx.in.settings.RunStop = 0;
    ctx.in.flags.RunQPeak = 1;
    ctx.ui.QuitUserInterface(0);
    ui_.join();
    if (ctx.in.flags.poolHandle != 0) ctx.ui.CmtDiscardThreadPool(ctx.in.flags.poolHandle);
  }
  std::uint16_t Port() const { return port_.load(); }
  uir::Runtime& ui() { return station_.ui(); }

 private:
  SimulatedStation station_;
  std::unique_ptr<RemoteControl> remote_;
  std::atomic<std::uint16_t> port_{0};
  std::thread ui_;
};

// One instrument serves all the socket benchmarks, built on the first call. Settings made by one
// benchmark therefore remain for the next.
LiveInstrument& Live() {
  static LiveInstrument live;
  return live;
}

// A 5001-point plan: 1000 MHz span swept in 1 s.
void PrepareWidePlan(testing::SocketClient& c) {
  c.Query("FREQ:SPAN 1000 MHZ;:SWE:TIME 1;:INIT:CONT OFF;:INIT;*OPC?", 120s);
}

void BM_CommandRoundTrip(benchmark::State& state) {
  // Connected outside the loop, so the time covers a query and its answer but not the connection.
  testing::SocketClient c(Live().Port());
  for (auto _ : state) benchmark::DoNotOptimize(c.Query("FREQ:CENT?", 10s));
  state.counters["commands_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time is needed because this thread mostly waits while others do the work; CPU time
// would make the rate look far too high.
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TraceRoundTrip(benchmark::State& state) {
  testing::SocketClient c(Live().Port());
  PrepareWidePlan(c);
  // The *OPC? gives the client an answer to wait for, so the format is in place before the first
  // timed TRAC?.
  c.Query(state.range(0) == 0 ? "FORM ASC;*OPC?" : "FORM REAL,32;*OPC?", 10s);
  std::size_t points = 0;
  for (auto _ : state) {
    const auto answer = c.Query("TRAC?", 10s);
    if (!answer) state.SkipWithError("no answer");
    // Holds the length of the last answer in bytes, not a number of trace points.
    points = answer ? answer->size() : 0;
  }
  state.SetLabel(state.range(0) == 0 ? "ASCII" : "REAL,32");
  state.counters["answer_bytes"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The longest delay of a UI-thread probe posted every millisecond, with and
// without a client polling TRAC? 50 times a second, over two seconds.
void BM_UiStallWhilePolling(benchmark::State& state) {
  const bool polling = state.range(0) != 0;
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::atomic<long long> worstUs{0};
    std::thread client([&] {
      if (!polling) return;
      testing::SocketClient c(Live().Port());
      // Sweeping has to be switched on again, since PrepareWidePlan turns it off on the shared
      // instrument.
      c.Query("INIT:CONT ON;*OPC?", 10s);
      while (!stop.load()) {
        c.Query("TRAC?", 10s);
        // The pause is added to the time of each answer, so 50 reads a second is the upper limit.
        std::this_thread::sleep_for(20ms);
      }
    });
    const auto end = Clock::now() + 2s;
    while (Clock::now() < end) {
      const auto posted = Clock::now();
      std::atomic<bool> ran{false};
      // The probe measures how long the UI thread took to reach it: if that thread is busy for 30
      // ms, about 30000 us is recorded and 30.0 reported.
      Live().ui().PostDeferredCall([&] {
        const auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - posted).count();
        worstUs = std::max(worstUs.load(), static_cast<long long>(us));
        ran = true;
      });
      while (!ran.load()) std::this_thread::sleep_for(100us);
      std::this_thread::sleep_for(1ms);
    }
    stop = true;
    client.join();
    state.counters["ui_longest_stall_ms"] = static_cast<double>(worstUs.load()) / 1000.0;
  }
  state.SetLabel(polling ? "client polling TRAC? at 50 Hz" : "no client");
}
// One iteration is enough, as each already lasts two seconds.
BENCHMARK(BM_UiStallWhilePolling)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace orv::remote
