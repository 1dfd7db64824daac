// SPDX-License-Identifier: GPL-3.0-or-later
// Reading traces: the copy taken when the trace was drawn is formatted on
// the server thread, so a client reading in a loop costs the UI thread only
// the hand-over of a pointer.

#include <fmt/format.h>

#include <array>
#include <mutex>

#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/scpi/responses.h"
#include "trace/marker_trace.h"
#include "trace/peak_search.h"
#include "trace/point_frequency.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

// Answers the remote commands that choose a data format and byte order and that read the drawn
// trace. AddTraceCommands puts the handlers in the command table. A handler checks its parameters,
// gets the trace through TraceFor and returns an Outcome whose render closure does the costly work
// later. What a closure needs is copied into it, so later changes to the session or settings don't
// reach an answer under way. An empty Outcome carries no answer; on a refusal the reason is in the
// session's error queue.
constexpr std::array<std::string_view, 2> kTraces{"TRACE1", "TRACE2"};
constexpr std::array<std::string_view, 2> kFormats{"ASCii", "REAL"};
constexpr std::array<std::string_view, 2> kByteOrders{"NORMal", "SWAPped"};

// The trace a query names (TRACE1 when none): 0 live, 1 memory.
std::optional<int> TraceParameter(Session& s, const scpi::Command& c) {
  if (c.params.empty()) return 0;
  return ChoiceParameter(s, c, kTraces);
}

// The drawn trace and the levels of the one asked for, or an error queued.
std::shared_ptr<const DrawnTrace> TraceFor(Session& s, const DrawnTraceStore& traces, int which) {
  // The pointer is fetched once, so the checks here and the later rendering work on one and the
  // same trace even if a newer one is drawn meanwhile.
  auto t = traces.Latest();
  if (!t) {
    // Both cases queue -230; Lost() only picks the detail text.
    s.errors.Push(scpi::kDataStale, traces.Lost() ? "the module was lost: no trace drawn since"
                                                  : "no trace drawn yet");
    return nullptr;
  }
  // A query for memory levels that aren't there is refused, not answered with an empty list.
  if (which == 1 && t->nivMem.empty()) {
    s.errors.Push(scpi::kSettingsConflict, "no memory trace shown");
    return nullptr;
  }
  return t;
}

Outcome Levels(const DrawnTraceStore& traces, Session& s, const scpi::Command& c) {
  const auto which = TraceParameter(s, c);
  if (!which) return {};
  auto t = TraceFor(s, traces, *which);
  if (!t) return {};
  Outcome o;
  // The captured pointer keeps the trace alive until the closure is gone, and format and order are
  // the ones in force when the query was handled.
  o.render = [t, which = *which, format = s.format, order = s.byteOrder] {
    return scpi::DataList(which == 0 ? t->niv : t->nivMem, format, order);
  };
  return o;
}

Outcome Frequencies(const DrawnTraceStore& traces, Session& s, const scpi::Command& c) {
  const auto which = TraceParameter(s, c);
  if (!which) return {};
  // The trace named only decides whether the query is refused. TRACE2 without a memory trace gives
  // -221; otherwise both names get the same frequencies, one for each point of niv.
  auto t = TraceFor(s, traces, *which);
  if (!t) return {};
  Outcome o;
  o.render = [t, format = s.format, order = s.byteOrder] {
    std::vector<double> hz(t->niv.size());
    for (std::size_t i = 0; i < hz.size(); ++i) {
      // Uses the inputs kept with the trace, so the frequencies belong to the levels drawn and not
      // to settings changed since.
      hz[i] = WholeHertz(trace::measuredPointFrequency(static_cast<int>(i), t->inputs));
    }
    return scpi::DataList(hz, format, order);
  };
  return o;
}

Outcome PeakTable(Context& ctx, const DrawnTraceStore& traces, Session& s) {
  auto t = TraceFor(s, traces, 0);
  if (!t) return {};
  // The table lists the trace cursor 1 follows, as on screen.
  const bool onMemory = ctx.in.display.plotCurs[1] != 0 && !t->nivMem.empty();
  // Context is read here in the handler; the closure gets copies and doesn't touch ctx.
  const int rows = ctx.in.settings.nbMaxAff;
  markers::MarkerSettings settings;
  {
    // planLock is held just for the copy, and the peak search later runs on that copy without it.
    std::lock_guard lock(ctx.in.flags.planLock);
    settings = ctx.in.markers.settings;
  }
  Outcome o;
  o.render = [t, onMemory, rows, settings] {
    const std::vector<double>& levels = onMemory ? t->nivMem : t->niv;
    const std::vector<int> list = trace::peakList(levels, t->inputs, settings);
    std::vector<double> pairs;
    // Limited by the setting and by the peaks found: with rows at 10 and three peaks, at most
    // three pairs are sent; a negative setting sends none.
    const int shown =
        std::min(std::clamp(rows, 0, trace::kPeakListSize), static_cast<int>(list.size()));
    for (int j = 0; j < shown; ++j) {
      const int p = list[static_cast<std::size_t>(j)];
      // Each entry of the list is a point index, serving both the frequency and the level, which
      // are sent in that order.
      pairs.push_back(WholeHertz(trace::sweptPointFrequency(p, t->inputs)));
      pairs.push_back(levels[static_cast<std::size_t>(p)]);
    }
    // The table is text whatever FORMat has chosen, so the session's format isn't captured.
    return scpi::AsciiList(pairs);
  };
  return o;
}

// The session's format is assigned only after every check has passed, so a refused command leaves
// the old one in force.
Outcome SetFormat(Session& s, const scpi::Command& c) {
  if (c.params.empty() || c.params.size() > 2) {
    s.errors.Push(c.params.empty() ? scpi::kMissingParameter : scpi::kParameterNotAllowed,
                  c.Header());
    return {};
  }
  const auto kind = scpi::ParseChoice(c.params[0], kFormats);
  // REAL without a width means REAL,32.
  int bits = 32;
  if (c.params.size() == 2) {
    const auto width = scpi::ReadNumber(c.params[1], scpi::Unit::None).value;
    // A width that can't be read as a plain number becomes 0, which the check below refuses for
    // REAL.
    bits = width ? static_cast<int>(*width) : 0;
  }
  if (!kind || (*kind == 1 && bits != 32 && bits != 64) || (*kind == 0 && c.params.size() == 2)) {
    s.errors.Push(scpi::kIllegalParameterValue, c.params.back());
    return {};
  }
  s.format = *kind == 0   ? scpi::DataFormat::Ascii
             : bits == 64 ? scpi::DataFormat::Real64
                          : scpi::DataFormat::Real32;
  return {};
}

}  // namespace

// The handlers hold ctx and traces by reference, so both must outlive the table. A command and its
// query share a pattern and differ in the query flag.
void AddTraceCommands(Context& ctx, const DrawnTraceStore& traces,
                      std::vector<CommandEntry>& table) {
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  add("FORMat[:DATA]", false, &SetFormat);
  add("FORMat[:DATA]", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    switch (s.format) {
      case scpi::DataFormat::Ascii:
        return Answer("ASC");
      case scpi::DataFormat::Real32:
        return Answer("REAL,32");
      case scpi::DataFormat::Real64:
        return Answer("REAL,64");
    }
    return Answer("ASC");
  });
  add("FORMat:BORDer", false, [](Session& s, const scpi::Command& c) {
    // A parameter that names neither order leaves the byte order as it was.
    if (const auto order = ChoiceParameter(s, c, kByteOrders)) {
      s.byteOrder = *order == 0 ? scpi::ByteOrder::Normal : scpi::ByteOrder::Swapped;
    }
    return Outcome{};
  });
  add("FORMat:BORDer", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(s.byteOrder == scpi::ByteOrder::Normal ? "NORM" : "SWAP");
  });
  add("TRACe[:DATA]", true,
      [&traces](Session& s, const scpi::Command& c) { return Levels(traces, s, c); });
  add("TRACe[:DATA]:X", true,
      [&traces](Session& s, const scpi::Command& c) { return Frequencies(traces, s, c); });
  add("CALCulate:MARKer:MAXimum", true, [&ctx, &traces](Session& s, const scpi::Command& c) {
    // The trace is fetched only to refuse the query when none has been drawn; the values
    // themselves come from the Operator readouts.
    if (!NoParameter(s, c) || !TraceFor(s, traces, 0)) return Outcome{};
    // The marker readouts, as the operator reads them.
    const Operator op(ctx);
    return Answer(fmt::format("{},{}", scpi::NumberText(WholeHertz(op.Number(MAIN_MAXFREQ))),
                              scpi::NumberText(op.Number(MAIN_MAXLEVEL))));
  });
  add("CALCulate:PEAK:TABLe", true, [&ctx, &traces](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return PeakTable(ctx, traces, s);
  });
}

}  // namespace orv::remote
