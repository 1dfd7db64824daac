// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/record_run.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "cli/settings_replay.h"
#include "cli/sweep_run.h"
#include "cli/termination_signals.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/runtime.h"
#include "recording/instrument_recording.h"

namespace orv::cli {
namespace {

using Clock = std::chrono::steady_clock;
// Each turn of the recording loop sleeps this long, so the count, the duration and signals are
// noticed about this much late at best.
constexpr auto kUiPoll = std::chrono::milliseconds(10);
constexpr auto kProgressEvery = std::chrono::milliseconds(500);
// No sweep begun for this long: the instrument has stopped answering.
constexpr auto kStall = std::chrono::seconds(30);

// Done covers the count reached, the duration elapsed and a termination signal alike; the other
// values are ends that were not asked for.
enum class End { Done, Failed, Stalled, ModuleLost };

// Keeps the UI events flowing on this thread while the recorder works, and tests the reasons to
// end once per turn. The order decides when several hold at once: a lost module wins over a count
// reached in the same turn.
End RecordUntilDone(Context& ctx, const SweepOptions& o, recording::InstrumentRecording& rec,
                    std::ostream& err, bool progress) {
  const Clock::time_point begun = Clock::now();
  Clock::time_point lastSweep = begun;
  Clock::time_point lastReport = begun;
  // Taken as the baseline, so sweeps begun before the recording do not count as a sign of life.
  unsigned seen = ctx.in.flags.sweepsBegun.load();
  const auto duration = std::chrono::duration<double>(o.recording.durationS.value_or(0.0));
  for (;;) {
    ctx.ui.ProcessSystemEvents();
    std::this_thread::sleep_for(kUiPoll);
    const Clock::time_point now = Clock::now();
    if (ctx.in.module.ComI2C == 0) return End::ModuleLost;
    if (!rec.Running()) return End::Failed;
    // Without `--count` the value in `o.count` is ignored and the number of sweeps has no limit.
    if (o.countGiven && rec.Taken() >= static_cast<std::uint64_t>(o.count)) return End::Done;
    if (o.recording.durationS && now - begun >= duration) return End::Done;
    if (TakePendingTerminationSignal() != 0) return End::Done;
    // Tested for a difference, not for growth, so a wrap of the unsigned counter from its maximum
    // to 0 still counts as a new sweep.
    if (const unsigned s = ctx.in.flags.sweepsBegun.load(); s != seen) {
      seen = s;
      lastSweep = now;
    } else if (now - lastSweep > kStall) {
      return End::Stalled;
    }
    if (progress && now - lastReport >= kProgressEvery) {
      lastReport = now;
      // Progress follows the first target only; RunRecord lists all of them at the end.
      const recording::RecorderStatus st = rec.Statuses().front();
      err << "\rorv7300-sweep: recorded " << st.written << " sweeps, " << st.bytes / 1024 << " KiB"
          << std::flush;
    }
  }
}

}  // namespace

// Applies the settings before starting the recorder. Once the panel is loaded, each way out stops
// the acquisition and releases the instrument.
int RunRecord(Context& ctx, const SweepOptions& o, std::ostream& err, bool progress) {
  ctx.ui.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(err));
  BindCallbacks(ctx);
  if (!LoadMainPanel(ctx, err)) return kExitFailure;
  // Cleared before the settings are applied; RecordUntilDone later reads zero as a lost module.
  ctx.in.module.ComI2C = 0;
  const ReplayOutcome replayed = ApplySettings(ctx, o, err);
  if (replayed != ReplayOutcome::Applied) {
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return replayed == ReplayOutcome::ModuleDown ? kExitNoModule : kExitFailure;
  }
  recording::RecordingRequest request;
  request.targets = o.recording.record;
  request.station = o.recording.station;
  request.note = o.recording.note;
  request.keep = o.recording.keep;
  request.intervalS = o.recording.intervalS;
  // Left unset without `--count`, so the request then carries no number of sweeps.
  if (o.countGiven) request.sweeps = static_cast<std::uint64_t>(o.count);
  std::string error;
  std::unique_ptr<recording::InstrumentRecording> rec =
      recording::InstrumentRecording::Start(ctx.in, request, error);
  if (!rec) {
    err << "orv7300-sweep: --record: " << error << '\n';
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return kExitFailure;
  }
  const End end = RecordUntilDone(ctx, o, *rec, err, progress);
  // The recorder was started on `ctx.in`, so it is stopped before the acquisition ends and the
  // instrument is released.
  const bool closed = rec->Stop(error);
  StopAcquisitionAndQuit(ctx);
  ReleaseInstrument(ctx);
  if (progress) err << '\n';
  // Fetched again after Stop, so the totals are the final ones. Entry k is paired with entry k of
  // ShownTargets, which relies on both lists having the same order.
  const std::vector<recording::RecorderStatus> statuses = rec->Statuses();
  for (std::size_t k = 0; k < statuses.size(); ++k) {
    const recording::RecorderStatus& st = statuses[k];
    err << "orv7300-sweep: recorded " << st.written << " sweeps to " << rec->ShownTargets()[k]
        << " (" << st.bytes << " bytes";
    if (st.dropped != 0) err << ", " << st.dropped << " sweeps lost";
    err << ")\n";
  }
  // A recording that did not close properly is reported first and hides a lost module or a stall
  // in the exit code.
  if (!closed) {
    err << "orv7300-sweep: the recording stopped: " << error << '\n';
    return kExitFailure;
  }
  if (end == End::ModuleLost) return kExitNoModule;
  if (end == End::Stalled) {
    err << "orv7300-sweep: the instrument stopped sweeping\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace orv::cli
