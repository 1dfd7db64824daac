// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/scpi_run.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/remote_file_hooks.h"
#include "cli/settings_replay.h"
#include "cli/sweep_image.h"
#include "cli/sweep_run.h"
#include "cli/termination_signals.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/runtime.h"
#include "recording/recording_slot.h"
#include "remote/instrument/remote_control.h"
#include "sweep/planning/callback_replay.h"
#include "uir_constants.h"

namespace orv::cli {
namespace {

// Waits for SIGTERM or SIGINT and asks the UI thread to end its loop; told
// to stop by a signal of its own once the loop has ended otherwise.
class TerminationWatch {
 public:
  explicit TerminationWatch(uir::Runtime& ui)
      : thread_([this, &ui] {
          const sigset_t set = TerminationSignals();
          int signal = 0;
          sigwait(&set, &signal);
          // Quitting is posted, so that QuitUserInterface runs on the UI thread and not on this
          // one.
          if (!done_.load()) ui.PostDeferredCall([&ui] { ui.QuitUserInterface(0); });
        }) {}
  ~TerminationWatch() {
    // Set before the signal is sent, so that the woken thread sees it and posts nothing to a loop
    // that has ended.
    done_ = true;
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
  }

 private:
  // Declared before thread_, because the thread starts during construction and reads this flag.
  std::atomic<bool> done_{false};
  std::thread thread_;
};

std::string Where(const remote::ServerOptions& o, std::uint16_t port) {
  return o.address + ":" + std::to_string(port);
}

}  // namespace

int RunScpi(Context& ctx, const SweepOptions& o, std::ostream& err) {
  ctx.ui.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(err));
  BindCallbacks(ctx);
  if (!LoadMainPanel(ctx, err)) return kExitFailure;
  TerminationWatch watch(ctx.ui);

  ctx.in.module.ComI2C = 0;
  const ReplayOutcome replayed = ApplySettings(ctx, o, err);
  if (replayed != ReplayOutcome::Applied) {
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return replayed == ReplayOutcome::ModuleDown ? kExitNoModule : kExitFailure;
  }
  // Sweeps only when a client asks, after one sweep of its own: the sweep
  // begun at bring-up ends on hold, and the server makes one whole sweep
  // with the settings given before the first client's line runs.
  CallMenuCallback(ctx.ui, ctx.in.app.menu, MAINMENU_SETUP_SINGLE, ctx.in.app.Panel[MAIN]);

  remote::RemoteHooks hooks;
  hooks.exit = [&ctx] { ctx.ui.QuitUserInterface(0); };
  hooks.workingDirectory = std::filesystem::current_path();
  hooks.filesAnywhere = o.scpiFilesAnywhere;
  hooks.saveImage = [&ctx](const std::filesystem::path& path) {
    std::string error;
    return WriteSweepImage(ctx, path.string(), error) ? std::string() : error;
  };
  AddFileHooks(ctx, hooks);
  recording::RecordingSlot recording(ctx.in);
  hooks.recording = &recording;
  remote::RemoteControl remote(ctx, std::move(hooks));
  if (auto failure = remote.Start(*o.scpi, remote::FirstCommands::AfterFirstSweep)) {
    err << "orv7300-sweep: --scpi: " << *failure << '\n';
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return kExitFailure;
  }
  err << "orv7300-sweep: serving SCPI on " << Where(*o.scpi, remote.Port()) << std::endl;
  ctx.ui.RunUserInterface();
  remote.Stop();
  StopAcquisitionAndQuit(ctx);
  ReleaseInstrument(ctx);
  err << "orv7300-sweep: SCPI server closed\n";
  return kExitOk;
}

}  // namespace orv::cli
