// SPDX-License-Identifier: GPL-3.0-or-later
// Bench-analyser markers over SCPI, by the names bench analysers use: the
// three cursors as markers 1 to 3, peak search, the noise function, marker
// to centre, band power and occupied bandwidth between markers 2 and 3, and
// the live trace's mode. Markers move as the operator moves the cursors, so
// the screen and the readouts follow.

#include <fmt/format.h>

#include <cmath>
#include <mutex>

#include "markers/marker_readouts.h"
#include "markers/peak_finder.h"
#include "markers/trace_mode.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/scpi/responses.h"
#include "trace/graph_cursors.h"
#include "trace/marker_trace.h"
#include "trace/point_frequency.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

// Each table entry built here checks its parameters, then works from the last drawn trace and the
// cursor positions read from the graph. Moves end in MoveMarker, which places the cursor and runs
// its callback; queries go through Readout or Band, which hand one trace, a copy of the settings
// and the point numbers to computeReadouts. Settings, trace mode and display state are shared with
// the rest of the program and are touched only under planLock. The handlers keep references to the
// context and the trace store, so both must outlive the command table.
constexpr double kMHz = 1e6;
// Marker n's node: MARKer (no suffix or 1) names marker 1.
constexpr std::array<std::string_view, 4> kMarkerNode{"", "MARKer", "MARKer2", "MARKer3"};

// n must be 1 to 3: n = 2 with tail "X" gives "CALCulate:MARKer2:X", while n = 0 would pick the
// empty name and give "CALCulate::X".
std::string MarkerPattern(int n, std::string_view tail) {
  return fmt::format("CALCulate:{}:{}", kMarkerNode[static_cast<std::size_t>(n)], tail);
}

// Returns a copy, so callers search peaks and compute readouts without holding planLock.
markers::MarkerSettings SettingsNow(Context& ctx) {
  std::lock_guard lock(ctx.in.flags.planLock);
  return ctx.in.markers.settings;
}

// Changes the settings the next trace is computed with.
template <typename Change>
void ChangeSettings(Context& ctx, Change change) {
  // The lock is held for as long as `change` runs, so the callers pass nothing more than an
  // assignment or a reset of one field.
  std::lock_guard lock(ctx.in.flags.planLock);
  change(ctx.in.markers.settings);
}

// A point number means nothing without its plot: the same index can be a point of the live trace
// or of the memory trace.
struct CursorNow {
  int index = 0;
  bool onMemory = false;
};

// Where marker n sits on the graph now: a marker just moved has its point
// there at once, before the cursor's own callback has filled the readouts.
CursorNow Cursor(Context& ctx, int n) {
  int plot = 0;
  int index = 0;
  ctx.ui.GetGraphCursorIndex(Operator(ctx).Panel(), MAIN_GRAPH, n, plot, index);
  std::lock_guard lock(ctx.in.flags.planLock);
  // The test against 0 comes first so that a plotM of 0 is not taken for a match when the cursor
  // is on no plot.
  return {index, plot != 0 && plot == ctx.in.settings.plotM};
}

// The last drawn trace, or an error in the queue.
std::shared_ptr<const DrawnTrace> Drawn(Session& s, const DrawnTraceStore& traces) {
  // The shared pointer keeps this trace whole for the length of the command, even if the store
  // takes a newer one meanwhile.
  auto t = traces.Latest();
  if (!t) {
    s.errors.Push(scpi::kDataStale, traces.Lost() ? "the module was lost: no trace drawn since"
                                                  : "no trace drawn yet");
  }
  return t;
}

// Markers 2 and 3 are the cursor pair: on when either is asked for.
bool PairShown(Context& ctx) {
  std::lock_guard lock(ctx.in.flags.planLock);
  return ctx.in.display.etatCurs != 0;
}

// Queries refuse when the pair is off, whereas MoveMarker switches it on: reading a marker must
// not change the screen.
bool NeedPair(Session& s, Context& ctx, const scpi::Command& c) {
  if (PairShown(ctx)) return true;
  s.errors.Push(scpi::kSettingsConflict, c.Header() + ": markers 2 and 3 are off");
  return false;
}

// Puts marker n on point i of the live trace and commits it as the cursor
// pair's switch does, which fills the readouts. (Dragged to the point's
// coordinates it could snap to the maximum marker drawn there.)
void MoveMarker(Context& ctx, int n, int i) {
  // Marker 1 does not depend on the pair, so moving it leaves markers 2 and 3 as they are.
  if (n > 1 && !PairShown(ctx)) Operator(ctx).CommitValue(MAIN_CURSORS, 1);
  const int panel = Operator(ctx).Panel();
  int plot = 0;
  {
    // The block releases planLock before the graph calls and Curseur, so none of them runs with
    // the lock held.
    std::lock_guard lock(ctx.in.flags.planLock);
    plot = ctx.in.display.plotTrace;
  }
  // The cursor is placed and made the active one before Curseur gets the commit event, so the
  // callback finds marker n already where it belongs.
  ctx.ui.SetGraphCursorIndex(panel, MAIN_GRAPH, n, plot, i);
  ctx.ui.SetActiveGraphCursor(panel, MAIN_GRAPH, n);
  Curseur(ctx, panel, MAIN_GRAPH, uir::EVENT_COMMIT, nullptr, 0, 0);
}

int NearestPoint(const DrawnTrace& t, double hz) {
  const markers::DrawnTrace m = trace::markerTrace(t.niv, t.inputs);
  // Without a positive step there is no spacing to divide by, and point 0 stands in.
  if (m.stepHz <= 0.0) return 0;
  // With the first point at 100 MHz and a step of 0.5 MHz, 101.3 MHz gives 2.6 and so point 3, at
  // 101.5 MHz. The clamp sends frequencies outside the trace to its end points, and comes before
  // the cast so that a far-off value still fits an int.
  const double i = std::round((hz - m.firstHz) / m.stepHz);
  return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(t.niv.size() - 1)));
}

// The marker lands on a point of the trace, so X? afterwards answers that point's frequency, which
// can differ from the one asked by up to half a step inside the span.
Outcome SetX(Context& ctx, const DrawnTraceStore& traces, int n, Session& s,
             const scpi::Command& c) {
  const auto hz = NumberParameter(s, c, scpi::Unit::Hertz);
  if (!hz) return {};
  auto t = Drawn(s, traces);
  if (!t) return {};
  MoveMarker(ctx, n, NearestPoint(*t, *hz));
  return {};
}

Outcome StepMarker(Context& ctx, const DrawnTraceStore& traces, int n, markers::PeakStep step,
                   Session& s, const scpi::Command& c) {
  if (!NoParameter(s, c)) return {};
  auto t = Drawn(s, traces);
  if (!t) return {};
  // The criteria come from the same trace that is searched, so a sweep drawn in between cannot mix
  // two sets of levels.
  const markers::PeakCriteria criteria =
      markers::peakCriteria(SettingsNow(ctx), trace::markerTrace(t->niv, t->inputs));
  // The step starts from the graph's own cursor position, so several NEXT or LEFT commands in a
  // row each go on from the last move. When no peak is found the marker stays where it was.
  const auto to = markers::stepToPeak(t->niv, criteria, step, Cursor(ctx, n).index);
  if (!to) {
    s.errors.Push(scpi::kSettingsConflict, c.Header() + ": no peak found");
    return {};
  }
  MoveMarker(ctx, n, *to);
  return {};
}

// Marker n's readout on the trace it sits on.
std::optional<markers::CursorReadout> Readout(Context& ctx, const DrawnTraceStore& traces, int n,
                                              Session& s, const scpi::Command& c) {
  if (n > 1 && !NeedPair(s, ctx, c)) return std::nullopt;
  auto t = Drawn(s, traces);
  if (!t) return std::nullopt;
  const CursorNow cursor = Cursor(ctx, n);
  // A marker on the memory trace is read there, provided the drawn copy holds one; otherwise the
  // live levels serve.
  const std::vector<double>& levels = cursor.onMemory && !t->nivMem.empty() ? t->nivMem : t->niv;
  // Slots are numbered by marker, with slot 0 unused and -1 for a marker left out. Marker 2 on
  // point 57 gives {-1, -1, 57, -1}, and its result is taken from the same slot.
  std::array<int, 4> index{-1, -1, -1, -1};
  index[static_cast<std::size_t>(n)] = cursor.index;
  const auto r =
      markers::computeReadouts(trace::markerTrace(levels, t->inputs), SettingsNow(ctx), index)
          .cursors[static_cast<std::size_t>(n)];
  if (!r) s.errors.Push(scpi::kSettingsConflict, c.Header() + ": the marker is on no point");
  return r;
}

// Band measurements between markers 2 and 3 of the live trace.
std::optional<markers::BandReadout> Band(Context& ctx, const DrawnTraceStore& traces, Session& s,
                                         const scpi::Command& c) {
  // The checks run in this order and stop at the first that fails, so a client gets the error of
  // that one alone.
  if (!NoParameter(s, c) || !NeedPair(s, ctx, c)) return std::nullopt;
  auto t = Drawn(s, traces);
  if (!t) return std::nullopt;
  const std::array<int, 4> index{-1, -1, Cursor(ctx, 2).index, Cursor(ctx, 3).index};
  return markers::computeReadouts(trace::markerTrace(t->niv, t->inputs), SettingsNow(ctx), index)
      .band;
}

// Band may succeed while one of its quantities is absent; `why` then tells the client what that
// quantity lacked, and no answer is sent.
Outcome Measured(Session& s, const scpi::Command& c, const std::optional<double>& value,
                 const char* why) {
  if (!value) {
    s.errors.Push(scpi::kSettingsConflict, fmt::format("{}: {}", c.Header(), why));
    return {};
  }
  return Answer(scpi::NumberText(*value));
}

void AddMarker(Context& ctx, const DrawnTraceStore& traces, int n,
               std::vector<CommandEntry>& table) {
  const auto add = [&table, n](std::string_view tail, bool query, Handler h) {
    table.push_back(CommandEntry{MarkerPattern(n, tail), query, std::move(h)});
  };
  add("X", false, [&ctx, &traces, n](Session& s, const scpi::Command& c) {
    return SetX(ctx, traces, n, s, c);
  });
  add("X", true, [&ctx, &traces, n](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    const auto r = Readout(ctx, traces, n, s, c);
    // Frequency is answered in whole hertz; CENTer below uses the unrounded value.
    return r ? Answer(scpi::NumberText(std::round(r->frequencyHz))) : Outcome{};
  });
  add("Y", true, [&ctx, &traces, n](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    const auto r = Readout(ctx, traces, n, s, c);
    return r ? Answer(scpi::NumberText(r->value)) : Outcome{};
  });
  const std::array<std::pair<std::string_view, markers::PeakStep>, 4> steps{{
      {"MAXimum[:PEAK]", markers::PeakStep::Highest},
      {"MAXimum:NEXT", markers::PeakStep::NextLower},
      {"MAXimum:LEFT", markers::PeakStep::NextLeft},
      {"MAXimum:RIGHt", markers::PeakStep::NextRight},
  }};
  for (const auto& [tail, step] : steps) {
    // `step` is captured by value because the `steps` array is gone by the time a client sends the
    // command.
    add(tail, false, [&ctx, &traces, n, step](Session& s, const scpi::Command& c) {
      return StepMarker(ctx, traces, n, step, s, c);
    });
  }
  add("FUNCtion:NOISe[:STATe]", false, [&ctx, n](Session& s, const scpi::Command& c) {
    // A parameter that does not parse leaves the setting as it was. The flag is kept per marker,
    // in slot n.
    if (const auto on = BooleanParameter(s, c)) {
      ChangeSettings(
          ctx, [&](markers::MarkerSettings& m) { m.noise[static_cast<std::size_t>(n)] = *on; });
    }
    return Outcome{};
  });
  add("FUNCtion:NOISe[:STATe]", true, [&ctx, n](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(SettingsNow(ctx).noise[static_cast<std::size_t>(n)] ? "1" : "0");
  });
  add("CENTer", false, [&ctx, &traces, n](Session& s, const scpi::Command& c) {
    // X and the peak commands need only a drawn trace, but a new centre has to be applied by the
    // instrument, so the module is checked first.
    if (!NoParameter(s, c) || !ModuleUp(s, ctx)) return Outcome{};
    const auto r = Readout(ctx, traces, n, s, c);
    // The control takes megahertz: a marker at 433920000 Hz commits 433.92.
    if (r) Operator(ctx).CommitNumber(MAIN_CENTER, r->frequencyHz / kMHz);
    return Outcome{};
  });
}

}  // namespace

// The peak settings, the band measurements and the trace mode are registered once, after the three
// markers, since they belong to no single marker.
void AddMarkerCommands(Context& ctx, const DrawnTraceStore& traces,
                       std::vector<CommandEntry>& table) {
  for (int n = 1; n <= 3; ++n) AddMarker(ctx, traces, n, table);
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  add("CALCulate:MARKer:PEAK:EXCursion", false, [&ctx](Session& s, const scpi::Command& c) {
    const auto db = NumberParameter(s, c, scpi::Unit::Decibel);
    if (!db) return Outcome{};
    // Zero is accepted; a negative excursion is refused with the client's own text in the error,
    // and the old value stays.
    if (*db < 0.0) {
      s.errors.Push(scpi::kDataOutOfRange, c.params.front());
      return Outcome{};
    }
    ChangeSettings(ctx, [&](markers::MarkerSettings& m) { m.excursionDb = *db; });
    return Outcome{};
  });
  add("CALCulate:MARKer:PEAK:EXCursion", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(scpi::NumberText(SettingsNow(ctx).excursionDb));
  });
  // A level in the unit in force, or OFF for no threshold.
  add("CALCulate:MARKer:PEAK:THReshold", false, [&ctx](Session& s, const scpi::Command& c) {
    const auto text = OneParameter(s, c);
    if (!text) return Outcome{};
    // The comparison holds only when the text parses as a boolean and is false. Text that is no
    // boolean gives an empty optional, which is not equal to false, and goes on to be read as a
    // level.
    if (scpi::ParseBoolean(*text) == false) {
      ChangeSettings(ctx, [](markers::MarkerSettings& m) { m.threshold.reset(); });
      return Outcome{};
    }
    const auto level = NumberParameter(s, c, scpi::Unit::Decibel);
    // The level is stored as the bare number; nothing here ties it to the unit in force when it
    // was sent.
    if (level) ChangeSettings(ctx, [&](markers::MarkerSettings& m) { m.threshold = *level; });
    return Outcome{};
  });
  add("CALCulate:MARKer:PEAK:THReshold", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    const auto t = SettingsNow(ctx).threshold;
    return Answer(t ? scpi::NumberText(*t) : "OFF");
  });
  // Ignore below: the maximum and the peak search leave out what lies
  // below a frequency (the feed-through at 0 MHz by default).
  add("CALCulate:MARKer:PEAK:IGNore[:STATe]", false, [&ctx](Session& s, const scpi::Command& c) {
    if (const auto on = BooleanParameter(s, c)) {
      ChangeSettings(ctx, [&](markers::MarkerSettings& m) { m.ignoreBelow = *on; });
    }
    return Outcome{};
  });
  add("CALCulate:MARKer:PEAK:IGNore[:STATe]", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(SettingsNow(ctx).ignoreBelow ? "1" : "0");
  });
  add("CALCulate:MARKer:PEAK:IGNore:FREQuency", false, [&ctx](Session& s, const scpi::Command& c) {
    const auto hz = NumberParameter(s, c, scpi::Unit::Hertz);
    if (!hz) return Outcome{};
    // Both ends are allowed, 0 and 1000 MHz. The setting is held in megahertz, so 5000000 Hz is
    // stored as 5 and the query multiplies it back.
    if (*hz < 0.0 || *hz > 1000e6) {
      s.errors.Push(scpi::kDataOutOfRange, c.params.front());
      return Outcome{};
    }
    ChangeSettings(ctx, [&](markers::MarkerSettings& m) { m.ignoreBelowMHz = *hz / kMHz; });
    return Outcome{};
  });
  add("CALCulate:MARKer:PEAK:IGNore:FREQuency", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(scpi::NumberText(SettingsNow(ctx).ignoreBelowMHz * kMHz));
  });
  add("CALCulate:MARKer:FUNCtion:BPOWer", true,
      [&ctx, &traces](Session& s, const scpi::Command& c) {
        const auto band = Band(ctx, traces, s, c);
        // Band has already queued its error, so nothing is added here.
        if (!band) return Outcome{};
        return Measured(s, c, band->channelPower,
                        "the points lie further apart than the resolution bandwidth");
      });
  add("CALCulate:MARKer:FUNCtion:OBW", true, [&ctx, &traces](Session& s, const scpi::Command& c) {
    const auto band = Band(ctx, traces, s, c);
    if (!band) return Outcome{};
    return Measured(s, c, band->occupiedHz, "no power between the markers");
  });
  add("TRACe:MODE", false, [&ctx](Session& s, const scpi::Command& c) {
    const auto text = OneParameter(s, c);
    if (!text) return Outcome{};
    const auto mode = markers::traceModeFromName(*text);
    if (!mode) {
      s.errors.Push(scpi::kIllegalParameterValue, std::string(*text));
      return Outcome{};
    }
    // The trace mode lies outside MarkerSettings, so ChangeSettings cannot reach it and the lock
    // is taken here, once the name is known to be good.
    std::lock_guard lock(ctx.in.flags.planLock);
    ctx.in.markers.traceMode.setMode(*mode);
    return Outcome{};
  });
  add("TRACe:MODE", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    std::lock_guard lock(ctx.in.flags.planLock);
    // The name is copied into a string while the lock is still held.
    return Answer(std::string(markers::traceModeName(ctx.in.markers.traceMode.mode())));
  });
}

}  // namespace orv::remote
