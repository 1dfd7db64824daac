// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/settings_replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "ui/setup/setup_items.h"
#include "uir_constants.h"

namespace orv::cli {
namespace {

// Replays the parsed options on the main panel, then compares what the instrument holds with what
// was asked. ApplySettings writes the values through a Replay, beginning with the span, whose
// commit brings the module up; nothing else is tried if that fails. Afterwards ReportCorrections
// notes values that came out different, which still counts as success, and MenuChoicesTookEffect
// decides between Applied and NotApplied. Both read the settings and controls back, so they have
// to run after the last commit.
constexpr int kMemoryMax = 2;  // typMem of the maximum-hold memory trace

// Plays the operator's part: puts a value in a control or picks a menu item and calls the callback
// itself. The panel and menu handles are copied at construction, so the main panel must be loaded
// before.
class Replay {
 public:
  explicit Replay(Context& ctx)
      : ctx_(ctx), panel_(ctx.in.app.Panel[MAIN]), menu_(ctx.in.app.menu) {}

  // The value is in the control before the callback runs. T selects how the value is written,
  // which is why ApplySettings casts the unsigned span to int.
  template <class T>
  void Commit(int control, T value) {
    ctx_.ui.SetCtrlVal(panel_, control, value);
    CallCtrlCallback(ctx_.ui, panel_, control, uir::EVENT_COMMIT);
  }
  // For list controls whose option holds a position and not a value: "--rbw 120k" arrives here as
  // index 1.
  void CommitIndex(int control, int index) {
    ctx_.ui.SetCtrlIndex(panel_, control, index);
    CallCtrlCallback(ctx_.ui, panel_, control, uir::EVENT_COMMIT);
  }
  void Choose(int item) { CallMenuCallback(ctx_.ui, menu_, item, panel_); }

  int IntValue(int control) const {
    int v = 0;
    ctx_.ui.GetCtrlVal(panel_, control, v);
    return v;
  }
  double DoubleValue(int control) const {
    double v = 0.0;
    ctx_.ui.GetCtrlVal(panel_, control, v);
    return v;
  }

 private:
  Context& ctx_;
  int panel_;
  int menu_;
};

void Note(std::ostream& notes, std::string_view option, std::string_view asked,
          std::string_view applied, std::string_view why) {
  notes << fmt::format("orv7300-sweep: {} {} applied as {} ({})\n", option, asked, applied, why);
}

void NoteFrequency(std::ostream& notes, std::string_view option, const std::optional<double>& asked,
                   double applied) {
  // The tolerance is in MHz, so differences up to 0.001 Hz are not reported.
  if (asked && std::abs(*asked - applied) > 1e-9) {
    Note(notes, option, fmt::format("{}", *asked), fmt::format("{}", applied),
         "the span keeps the frequencies within 0 to 1000 MHz");
  }
}

void ReportCorrections(const Context& ctx, const Replay& replay, const SweepOptions& o,
                       std::ostream& notes) {
  const Settings& s = ctx.in.settings;
  // Taken from the instrument's own state, where a value above 10 is read as quasi-peak, and not
  // from the option asked for.
  const bool quasiPeak = ctx.in.flags.ScanEnCours.load() > 10;
  if (o.span && s.Span != *o.span) {
    Note(notes, "--span", SpanLabel(*o.span), SpanLabel(s.Span),
         "quasi-peak mode refuses spans above 100 MHz");
  }
  NoteFrequency(notes, "--center", o.center, replay.DoubleValue(MAIN_CENTER));
  // With both ends given, ParseOptions has already checked that each lies within 0 to 1000 MHz, so
  // the reason printed by NoteFrequency could not apply. A span that was cut down is noted above.
  if (!(o.start && o.stop)) {
    NoteFrequency(notes, "--start", o.start, replay.DoubleValue(MAIN_START));
    NoteFrequency(notes, "--stop", o.stop, replay.DoubleValue(MAIN_STOP));
  }
  if (o.rbwIndex && s.FiltreA != *o.rbwIndex) {
    Note(notes, "--rbw", RbwLabel(*o.rbwIndex), RbwLabel(s.FiltreA),
         quasiPeak ? "quasi-peak measures with 120 kHz" : "the sweep plan steps too coarsely");
  }
}

// The menu choices have no rule that corrects them: a setting they leave
// unchanged means the choice never reached its procedure.
bool MenuChoicesTookEffect(const Context& ctx, const SweepOptions& o, std::ostream& notes) {
  const Settings& s = ctx.in.settings;
  const bool quasiPeak = ctx.in.flags.ScanEnCours.load() > 10;
  struct Check {
    bool asked;
    bool applied;
    std::string_view option;
  };
  // `applied` counts only where `asked` is true, so the value_or(0) of an option not given has no
  // effect. The loop goes through the whole table, giving each failed choice its own line.
  const Check checks[] = {
      {o.detector.has_value(), quasiPeak == (o.detector == Detector::QuasiPeak), "--detector"},
      {o.unit.has_value(), s.dB == o.unit.value_or(0), "--unit"},
      {o.avgExponent.has_value(), s.CoefMoy == o.avgExponent.value_or(0), "--avg"},
      {o.maxHold, s.typMem == kMemoryMax && s.plotM != 0, "--max-hold"},
  };
  bool ok = true;
  for (const Check& c : checks) {
    if (c.asked && !c.applied) {
      notes << "orv7300-sweep: " << c.option << ": the instrument did not take the setting\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace

ReplayOutcome ApplySettings(Context& ctx, const SweepOptions& o, std::ostream& notes) {
  Replay replay(ctx);
  // The first commit brings the module up. Quasi-peak is only accepted up to
  // its span limit, so with it asked for the span is committed again after
  // the detector, where the instrument itself limits it.
  const unsigned asked = o.span.value_or(static_cast<unsigned>(replay.IntValue(MAIN_SPAN)));
  const bool quasiPeak = o.detector == Detector::QuasiPeak;
  // With the limit at 100 MHz, "--span 200 --detector qpeak" commits 100, chooses quasi-peak, then
  // commits 200 for the instrument to judge.
  const unsigned first = quasiPeak ? std::min(asked, setup::kQuasiPeakMaxSpan) : asked;
  replay.Commit(MAIN_SPAN, static_cast<int>(first));
  if (ctx.in.module.ComI2C == 0) return ReplayOutcome::ModuleDown;

  if (o.detector) {
    replay.Choose(quasiPeak ? MAINMENU_SETUP_QPEAK : MAINMENU_SETUP_PEAK);
  }
  if (asked != first) replay.Commit(MAIN_SPAN, static_cast<int>(asked));

  // One commit is enough, since the span is already set. For --start 88 --stop 108 ParseOptions
  // has stored a span of 20, so committing the start also fixes the stop.
  if (o.center) {
    replay.Commit(MAIN_CENTER, *o.center);
  } else if (o.start) {
    replay.Commit(MAIN_START, *o.start);
  } else if (o.stop) {
    replay.Commit(MAIN_STOP, *o.stop);
  }
  if (o.sweepIndex) replay.Commit(MAIN_SWEEP, *o.sweepIndex);
  if (o.rbwIndex) replay.CommitIndex(MAIN_RBW, *o.rbwIndex);
  if (o.vbw) replay.Commit(MAIN_VBW, *o.vbw);
  if (o.refIndex) replay.CommitIndex(MAIN_REFLEVEL, *o.refIndex);
  // The menu constants must be consecutive in the order of the option tables: dBuV is the first
  // item after DBM, and "--avg 16", stored as exponent 4, is the fourth after AVGNONE.
  if (o.unit) replay.Choose(MAINMENU_SETUP_DBM + *o.unit);
  if (o.avgExponent) replay.Choose(MAINMENU_SETUP_AVGNONE + *o.avgExponent);
  if (o.maxHold) replay.Choose(MAINMENU_OPTIONS_MEMMAX);

  ReportCorrections(ctx, replay, o, notes);
  return MenuChoicesTookEffect(ctx, o, notes) ? ReplayOutcome::Applied : ReplayOutcome::NotApplied;
}

}  // namespace orv::cli
