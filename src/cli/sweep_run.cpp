// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_run.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "app/application.h"
#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/simulated_station.h"
#include "cli/emc_options.h"
#include "cli/emc_run.h"
#include "cli/record_run.h"
#include "cli/recording_conversion.h"
#include "cli/scpi_run.h"
#include "cli/settings_replay.h"
#include "cli/sweep_image.h"
#include "cli/termination_signals.h"
#include "cli/trace_capture.h"
#include "cli/trace_output.h"
#include "cli/trace_printer.h"
#include "cli/workbook_output.h"
#include "link/connection.h"
#include "module/device_programming.h"
#include "platform/bridge/ftdi_driver.h"
#include "platform/bridge/libftdi_usb.h"
#include "platform/bridge/sim_environment.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/runtime.h"
#include "sim/module/scene_environment.h"
#include "uir_constants.h"

namespace orv::cli {
namespace {

// How often the UI thread runs timers and queued events while it waits.
constexpr auto kUiPoll = std::chrono::milliseconds(10);
// No sweep begun for this long: the instrument has stopped answering.
constexpr auto kStall = std::chrono::seconds(30);

}  // namespace

bool LoadMainPanel(Context& ctx, std::ostream& err) {
  auto& app = ctx.in.app;
  app.directory = ctx.ui.GetProjectDir().string();
  app.Panel[MAIN] = ctx.ui.LoadPanel(0, kResourceFile, MAIN);
  if (app.Panel[MAIN] < 0) {
    err << "orv7300-sweep: " << ctx.ui.LastLoadError() << '\n';
    app.Panel[MAIN] = 0;
    return false;
  }
  app.menu = ctx.ui.GetPanelMenuBar(app.Panel[MAIN]);
  return true;
}

namespace {

enum class WaitOutcome { Complete, Stalled, ModuleLost, Interrupted, OutputFailed };

struct Waited {
  WaitOutcome outcome = WaitOutcome::Complete;
  int signal = 0;  // with Interrupted
};

// Runs the UI thread's timers and events until the traces are in, the
// acquisition stalls, the module is lost (its message then shown), a
// termination signal arrives or `passOn`, called at every turn, fails.
Waited WaitForTraces(Context& ctx, const TraceCapture& capture,
                     const std::function<bool()>& passOn) {
  using Clock = std::chrono::steady_clock;
  unsigned seen = ctx.in.flags.sweepsBegun.load();
  Clock::time_point lastSweep = Clock::now();
  while (!capture.WaitComplete(kUiPoll)) {
    if (!passOn()) return {WaitOutcome::OutputFailed};
    if (const int signal = TakePendingTerminationSignal()) {
      return {WaitOutcome::Interrupted, signal};
    }
    ctx.ui.ProcessSystemEvents();
    if (ctx.in.module.ComI2C == 0) return {WaitOutcome::ModuleLost};
    const unsigned now = ctx.in.flags.sweepsBegun.load();
    if (now != seen) {
      seen = now;
      lastSweep = Clock::now();
    } else if (Clock::now() - lastSweep > kStall) {
      return {WaitOutcome::Stalled};
    }
  }
  return {WaitOutcome::Complete};
}

// A sweep is drawn in full (markers, readouts) only at the end of its pass;
// stopping at once can cut it short. For a picture, the pass in hand ends as
// a single sweep would, holding the acquisition once the graph is complete.
bool HoldAfterThisPass(Context& ctx) {
  using Clock = std::chrono::steady_clock;
  ctx.in.settings.modeSweep = 1;
  const Clock::time_point deadline = Clock::now() + kStall;
  while (ctx.in.settings.RunStop.load() == 0) {
    if (Clock::now() > deadline) return false;
    ctx.ui.ProcessSystemEvents();
    std::this_thread::sleep_for(kUiPoll);
  }
  return true;
}

int OutputFailed(std::ostream& err, const TracePrinter& printer) {
  err << "orv7300-sweep: cannot write the traces: " << printer.Failure() << '\n';
  return kExitFailure;
}

}  // namespace

void ReleaseInstrument(Context& ctx) {
  if (ctx.in.module.FThandle != 0) InitFPGA(ctx);
  Close_Controller(ctx);
  if (ctx.in.app.Panel[MAIN] != 0) ctx.ui.DiscardPanel(ctx.in.app.Panel[MAIN]);
  ctx.in.app.Panel[MAIN] = 0;
}

int RunSweep(Context& ctx, const SweepOptions& o, std::ostream& out, std::ostream& err,
             bool progress) {
  ctx.ui.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(err));
  BindCallbacks(ctx);
  if (!LoadMainPanel(ctx, err)) return kExitFailure;

  TraceCapture::Progress report;
  if (progress) {
    report = [&err](int taken, int wanted) {
      err << "\rorv7300-sweep: sweep " << taken << '/' << wanted << (taken == wanted ? "\n" : "")
          << std::flush;
    };
  }
  TraceCapture capture(ctx, o.count, o.each, report);
  TracePrinter printer(out, o);
  // With --each every trace is written as it comes, so none is held back.
  const auto passOn = [&] {
    if (!o.each) return true;
    for (const CapturedTrace& t : capture.TakeTraces()) {
      if (!printer.Print(t)) return false;
    }
    return true;
  };
  ctx.in.module.ComI2C = 0;
  const ReplayOutcome replayed = ApplySettings(ctx, o, err);
  if (replayed != ReplayOutcome::Applied) {
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return replayed == ReplayOutcome::ModuleDown ? kExitNoModule : kExitFailure;
  }
  capture.StartAfterSettings();
  const Waited waited = WaitForTraces(ctx, capture, passOn);
  const WaitOutcome outcome = waited.outcome;
  const bool complete = outcome == WaitOutcome::Complete && (!o.png || HoldAfterThisPass(ctx));
  StopAcquisitionAndQuit(ctx);
  std::string imageError;
  // Drawn before the panel goes: the graph still holds the last sweep.
  const bool imageWritten = !complete || !o.png || WriteSweepImage(ctx, *o.png, imageError);
  std::vector<CapturedTrace> last = o.each ? std::vector<CapturedTrace>{} : capture.TakeTraces();
  // The workbook's heading is read from the main panel, before it goes.
  const bool written =
      !complete || o.xlsPath.empty() || WriteWorkbookFile(ctx, last.back(), o.xlsPath, err);
  ReleaseInstrument(ctx);
  // Traces completed before a signal or the module's loss are written too.
  if (outcome == WaitOutcome::OutputFailed || !passOn()) return OutputFailed(err, printer);
  if (outcome == WaitOutcome::Interrupted) {
    err << "orv7300-sweep: stopped by SIG" << sigabbrev_np(waited.signal) << "; "
        << printer.Printed() << (printer.Printed() == 1 ? " trace" : " traces") << " written\n";
    return kExitSignal + waited.signal;
  }
  if (outcome == WaitOutcome::ModuleLost) return kExitNoModule;
  if (!complete) {
    err << "orv7300-sweep: the instrument stopped sweeping\n";
    return kExitFailure;
  }
  if (!written) return kExitFailure;
  if (o.xlsPath.empty() && !o.each && !printer.Print(last.back())) {
    return OutputFailed(err, printer);
  }
  if (!imageWritten) {
    err << "orv7300-sweep: --png: " << imageError << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

int SweepMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              bool progress) {
  if (IsEmcCommand(args)) return EmcMain(args, out, err, progress);
  const ParseResult parsed = ParseOptions(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    err << "orv7300-sweep: " << usage->message << '\n' << UsageLine() << '\n';
    return kExitUsage;
  }
  const SweepOptions& o = std::get<SweepOptions>(parsed);
  if (o.help) {
    errno = 0;
    out << UsageLine() << '\n';
    if (const std::string failure = FlushFailure(out); !failure.empty()) {
      err << "orv7300-sweep: cannot write the usage line: " << failure << '\n';
      return kExitFailure;
    }
    return kExitOk;
  }
  if (o.recording.replay) return ConvertRecording(o, out, err);
  // SIGTERM and SIGINT end a run cleanly: taken on the UI thread between
  // sweeps, or by the SCPI service's watch.
  HoldTerminationSignals();
  return WithInstrument(o.sim, o.noPacing, err, [&](Context& ctx) {
    if (o.scpi) return RunScpi(ctx, o, err);
    if (!o.recording.record.empty()) return RunRecord(ctx, o, err, progress);
    return RunSweep(ctx, o, out, err, progress);
  });
}

int WithInstrument(bool sim, bool noPacing, std::ostream& err,
                   const std::function<int(Context&)>& run) {
  if (!sim) {
    bridge::FtdiDriver driver(std::make_unique<bridge::LibftdiUsb>());
    uir::Runtime ui;
    Instrument in;
    Context ctx{in, ui, driver};
    return run(ctx);
  }
  sim::SimulationSetup setup;
  try {
    setup = sim::setupFromEnvironment();
  } catch (const sim::SceneError& error) {
    err << "orv7300-sweep: " << error.what() << '\n';
    return kExitUsage;
  }
  bridge::SimOptions simOptions = bridge::desktopSimOptions();
  if (noPacing) simOptions.pacing = bridge::SimPacing::Immediate;
  SimulatedStation station(std::move(setup), std::move(simOptions));
  return run(station.context());
}

}  // namespace orv::cli
