// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/instrument_status.h"

#include <memory>

#include "platform/uir/runtime.h"
#include "remote/instrument/command_support.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/uncal_rules.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

// Derives a client's status registers from the instrument at each look, and builds the waits that
// end with a newly measured trace. Observe compares the sweep and trace counters with those the
// session saw last, then settles the session's opcWatch. In a wait from SweepAfterNow, state only
// reads, while keep notices a lost module and releases held sweeps, so keep has to be called
// repeatedly until the wait ends.
constexpr const char* kSweepLost = "the sweep could not be made: the module is not connected";

}  // namespace

void InstrumentStatus::Observe(Session& s) {
  const Instrument& in = ctx_.in;
  const bool up = ModuleConnected(ctx_);
  if (!up) traces_.NoteModuleLost();

  const unsigned begun = in.flags.sweepsBegun.load();
  const unsigned drawn = traces_.Drawn();
  // The first look only records the counters; sweeps made before it are not activity for this
  // session.
  const bool active = s.seen.known && (begun != s.seen.sweepsBegun || drawn != s.seen.tracesDrawn);
  s.seen = {true, begun, drawn};

  const bool running = up && in.flags.ScanEnCours.load() != 0;
  const bool held = running && in.settings.RunStop.load() != 0;
  std::uint16_t operation = 0;
  if (running && !held) operation |= scpi::kSweeping;
  if (held) operation |= scpi::kWaitingForTrigger;
  for (const Wait* w : {&s.pending, &s.opcWatch}) {
    if (*w && w->state() == WaitState::Pending) operation |= scpi::kMeasuring;
  }
  // Sweeps that began or ended between two looks: the edges happened even
  // if the condition shows the same as last time.
  std::uint16_t pulsed = 0;
  if (active) pulsed = scpi::kSweeping | (held ? scpi::kWaitingForTrigger : 0);
  s.status.operation.SetCondition(operation, pulsed, pulsed);

  std::uint16_t questionable = 0;
  const Settings& set = in.settings;
  if (up && IsUncalibrated({set.Span, set.Sweep, set.FiltreA, set.FiltreV})) {
    questionable |= scpi::kUncalibrated;
  }
  if (!up) questionable |= scpi::kModuleLost;
  if (frequencyAdjusted_) questionable |= scpi::kFrequencyAdjusted;
  s.status.questionable.SetCondition(questionable);

  if (s.opcWatch) {
    const WaitState state = s.opcWatch.state();
    if (state == WaitState::Pending) {
      // The state was read before this call, so a loss that keep finds here is reported at the
      // next look.
      if (s.opcWatch.keep) s.opcWatch.keep();
    } else {
      if (state == WaitState::Done) {
        s.status.SetEvent(scpi::kOperationComplete);
      } else {
        s.errors.Push(scpi::kExecutionError, s.opcWatch.failure);
      }
      // Clearing the watch makes its end count once; the failure text has to be read before this.
      s.opcWatch = Wait{};
    }
  }
}

// A trace counts only if its first sweep began after the call. With 12 sweeps begun, the trace of
// sweep 12 does not end the wait but that of 13 does; a quasi-peak pass of 200 points can end it
// at sweep 212 at the earliest. The wait refers to this object and must not outlive it.
Wait InstrumentStatus::SweepAfterNow() {
  struct Asked {
    unsigned after;
    std::atomic<bool> lost{false};
  };
  auto asked = std::make_shared<Asked>();
  asked->after = ctx_.in.flags.sweepsBegun.load();
  const DrawnTraceStore& traces = traces_;
  Wait w;
  w.state = [asked, &traces] {
    if (traces.LastWholeFrom() > asked->after) return WaitState::Done;
    return asked->lost.load() ? WaitState::Failed : WaitState::Pending;
  };
  w.keep = [this, asked] {
    if (traces_.LastWholeFrom() > asked->after) return;
    if (!ModuleConnected(ctx_)) {
      traces_.NoteModuleLost();
      asked->lost = true;
      return;
    }
    // Single-sweep mode holds after each sweep: released until ours is drawn.
    if (ctx_.in.settings.RunStop.load() != 0 && ctx_.in.flags.ScanEnCours.load() != 0) {
      CallMenuCallback(ctx_.ui, ctx_.in.app.menu, MAINMENU_SETUP_RUNSTOP, ctx_.in.app.Panel[MAIN]);
    }
  };
  w.failure = kSweepLost;
  // Run once at once, so a held sweep is released and a missing module makes the wait fail without
  // waiting for the next look.
  w.keep();
  return w;
}

// No keep is set here, so callers must test for one before calling it, as Observe does.
Wait InstrumentStatus::Failed(std::string why) {
  Wait w;
  w.state = [] { return WaitState::Failed; };
  w.failure = std::move(why);
  return w;
}

}  // namespace orv::remote
