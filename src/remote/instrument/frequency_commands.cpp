// SPDX-License-Identifier: GPL-3.0-or-later
// Centre, start, stop and span as bench analysers take them (see
// bench_frequencies.h): each command goes through the operator's span ring
// and centre field, so the plan is made as for the operator, and every
// adjustment is reported with what was applied.

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "files/formats/configuration_text.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/bench_frequencies.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/scpi/responses.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

using scpi::NumberText;

constexpr double kMHz = 1e6;

bool SameFrequency(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

bool SamePlan(const FrequencyPlan& a, const FrequencyPlan& b) {
  return a.span == b.span && SameFrequency(a.centre, b.centre);
}

class BenchFrequencies {
 public:
  BenchFrequencies(Context& ctx, InstrumentStatus& status) : ctx_(ctx), status_(status) {}

  void Centre(Session& s, double mhz) {
    const FrequencyPlan now = Now();
    if (mhz < 0.0 || mhz > kTopMHz) {
      // Outside the instrument's range: the nearest centre the span allows.
      const double half = now.span / 2.0;
      const FrequencyPlan applied = Apply({std::clamp(mhz, half, kTopMHz - half), now.span});
      s.errors.Push(scpi::kDataOutOfRange, fmt::format("applied {} Hz", Hz(applied.centre)));
      Remember(applied, false, false);
      status_.SetFrequencyAdjusted(true);
      return;
    }
    const unsigned wanted = spanAsked_ && StillApplied() ? askedSpan_ : now.span;
    const FrequencyPlan applied = Apply(CentreKeepingRange(Ring(), mhz, wanted));
    const bool narrowed = applied.span != wanted;
    if (narrowed) ReportNarrowed(s, applied.span);
    askedSpan_ = wanted;
    Remember(applied, true, false);
    status_.SetFrequencyAdjusted(narrowed);
  }

  void Span(Session& s, unsigned entry) {
    const FrequencyPlan wanted = CentreKeepingRange(Ring(), Now().centre, entry);
    const FrequencyPlan applied = Apply(wanted);
    const bool adjusted = applied.span != entry;
    if (applied.span != wanted.span) {
      // A rule of the instrument (quasi-peak's span limit).
      s.errors.Push(scpi::kSettingsConflict, fmt::format("applied {} Hz", Hz(applied.span)));
    } else if (adjusted) {
      ReportNarrowed(s, applied.span);
    }
    askedSpan_ = entry;
    Remember(applied, true, false);
    status_.SetFrequencyAdjusted(adjusted);
  }

  // One end of a start/stop pair; the other is the one asked for last
  // while the plan is still the one it gave, else the one in force.
  void Edge(Session& s, double mhz, bool isStart) {
    bool adjusted = false;
    if (mhz < 0.0 || mhz > kTopMHz) {
      mhz = std::clamp(mhz, 0.0, kTopMHz);
      s.errors.Push(scpi::kDataOutOfRange, fmt::format("applied {} Hz", Hz(mhz)));
      adjusted = true;
    }
    const FrequencyPlan now = Now();
    const bool known = rangeAsked_ && StillApplied();
    double start = isStart ? mhz : (known ? askedStart_ : now.Start());
    double stop = isStart ? (known ? askedStop_ : now.Stop()) : mhz;
    FrequencyPlan wanted;
    if (start < stop) {
      wanted = CoveringStartStop(Ring(), start, stop);
    } else {
      // The other end crossed: the span in force, from the end just set.
      const double half = now.span / 2.0;
      const double centre = isStart ? mhz + half : mhz - half;
      wanted = {std::clamp(centre, half, kTopMHz - half), now.span};
      start = wanted.Start();
      stop = wanted.Stop();
    }
    const FrequencyPlan applied = Apply(wanted);
    if (!SameFrequency(applied.Start(), start) || !SameFrequency(applied.Stop(), stop)) {
      s.errors.Push(scpi::kSettingsConflict,
                    fmt::format("applied start {} Hz, stop {} Hz (span {} Hz of the span ring)",
                                Hz(applied.Start()), Hz(applied.Stop()), Hz(applied.span)));
      adjusted = true;
    }
    askedStart_ = start;
    askedStop_ = stop;
    Remember(applied, false, true);
    status_.SetFrequencyAdjusted(adjusted);
  }

 private:
  static std::string Hz(double mhz) { return NumberText(WholeHertz(mhz)); }

  static void ReportNarrowed(Session& s, unsigned span) {
    s.errors.Push(
        scpi::kSettingsConflict,
        fmt::format("applied span {} Hz to keep start and stop within 0 to 1 GHz", Hz(span)));
  }

  Operator Op() const { return Operator(ctx_); }

  FrequencyPlan Now() const { return {Op().Number(MAIN_CENTER), ctx_.in.settings.Span}; }

  std::vector<unsigned> Ring() const {
    int count = 0;
    const int panel = Op().Panel();
    ctx_.ui.GetNumListItems(panel, MAIN_SPAN, count);
    std::vector<unsigned> ring;
    for (int i = 0; i < count; ++i) {
      int value = 0;
      ctx_.ui.GetValueFromIndex(panel, MAIN_SPAN, i, value);
      ring.push_back(static_cast<unsigned>(value));
    }
    return ring;
  }

  // The span through the span ring, then the centre through its field, as
  // the operator would enter them; what the instrument holds afterwards.
  FrequencyPlan Apply(const FrequencyPlan& plan) {
    Operator op = Op();
    if (plan.span != ctx_.in.settings.Span) {
      const std::vector<unsigned> ring = Ring();
      const auto it = std::find(ring.begin(), ring.end(), plan.span);
      op.CommitIndex(MAIN_SPAN, static_cast<int>(it - ring.begin()));
    }
    op.CommitNumber(MAIN_CENTER, ctx_.ui.WithinLimits(op.Panel(), MAIN_CENTER, plan.centre));
    return Now();
  }

  void Remember(const FrequencyPlan& applied, bool span, bool range) {
    applied_ = applied;
    spanAsked_ = span;
    rangeAsked_ = range;
  }

  // Nobody (the operator, a file) has changed the plan since.
  bool StillApplied() const { return SamePlan(Now(), applied_); }

  Context& ctx_;
  InstrumentStatus& status_;
  FrequencyPlan applied_;
  bool spanAsked_ = false;
  unsigned askedSpan_ = 0;
  bool rangeAsked_ = false;
  double askedStart_ = 0.0;
  double askedStop_ = 0.0;
};

double SpanHz(int entryValue, int) {
  return entryValue * kMHz;
}

// The default configuration, which DEF stands for.
constexpr files::Configuration kDefaults{};

// MIN and MAX of the centre, start and stop are the instrument's range (the
// span is narrowed to fit); DEF is the default configuration's.
scpi::NumericRange FrequencyRange(int control) {
  const double half = kDefaults.Span / 2.0;
  const double byDefault = control == MAIN_START  ? kDefaults.Freq - half
                           : control == MAIN_STOP ? kDefaults.Freq + half
                                                  : kDefaults.Freq;
  return {0.0, kTopMHz * kMHz, byDefault * kMHz};
}

}  // namespace

void AddFrequencyCommands(Context& ctx, InstrumentStatus& status,
                          std::vector<CommandEntry>& table) {
  auto bench = std::make_shared<BenchFrequencies>(ctx, status);
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  const auto setter = [&ctx, bench](int control, auto apply) {
    return [&ctx, bench, control, apply](Session& s, const scpi::Command& c) {
      const auto hz =
          NumberParameter(s, c, scpi::Unit::Hertz, [control] { return FrequencyRange(control); });
      if (hz && ModuleUp(s, ctx)) apply(*bench, s, *hz / kMHz);
      return Outcome{};
    };
  };
  const auto getter = [&ctx](int control) {
    return [&ctx, control](Session& s, const scpi::Command& c) {
      return NumberAnswer(s, c, WholeHertz(Operator(ctx).Number(control)),
                          [control] { return FrequencyRange(control); });
    };
  };
  add("[SENSe:]FREQuency:CENTer", false,
      setter(MAIN_CENTER, [](BenchFrequencies& b, Session& s, double mhz) { b.Centre(s, mhz); }));
  add("[SENSe:]FREQuency:CENTer", true, getter(MAIN_CENTER));
  add("[SENSe:]FREQuency:STARt", false,
      setter(MAIN_START,
             [](BenchFrequencies& b, Session& s, double mhz) { b.Edge(s, mhz, true); }));
  add("[SENSe:]FREQuency:STARt", true, getter(MAIN_START));
  add("[SENSe:]FREQuency:STOP", false,
      setter(MAIN_STOP,
             [](BenchFrequencies& b, Session& s, double mhz) { b.Edge(s, mhz, false); }));
  add("[SENSe:]FREQuency:STOP", true, getter(MAIN_STOP));
  const RangeOf spanRange = [&ctx] {
    return Operator(ctx).RingRange(MAIN_SPAN, &SpanHz, kDefaults.Span, false);
  };
  add("[SENSe:]FREQuency:SPAN", false,
      [&ctx, bench, spanRange](Session& s, const scpi::Command& c) {
        const auto hz = NumberParameter(s, c, scpi::Unit::Hertz, spanRange);
        if (!hz || !ModuleUp(s, ctx)) return Outcome{};
        // The ring entry nearest the value; between entries it is out of range.
        Operator op(ctx);
        int entry = 0;
        const int index = op.NearestIndex(MAIN_SPAN, *hz, &SpanHz);
        ctx.ui.GetValueFromIndex(op.Panel(), MAIN_SPAN, index, entry);
        if (!SameFrequency(entry * kMHz, *hz)) {
          s.errors.Push(scpi::kDataOutOfRange,
                        fmt::format("applied {} Hz", NumberText(entry * kMHz)));
        }
        bench->Span(s, static_cast<unsigned>(entry));
        return Outcome{};
      });
  add("[SENSe:]FREQuency:SPAN", true, [&ctx, spanRange](Session& s, const scpi::Command& c) {
    return NumberAnswer(s, c, ctx.in.settings.Span * kMHz, spanRange);
  });
}

}  // namespace orv::remote
