// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/command_support.h"

#include <cmath>
#include <limits>

#include "platform/uir/runtime.h"
#include "remote/scpi/responses.h"
#include "sweep/planning/callback_replay.h"
#include "uir_constants.h"

namespace orv::remote {

// Carries out a remote command as the operator would, and reads back what the panel then holds.
// Operator writes a control or picks a menu item and calls its callback, so a client's setting
// takes the same path as one made by hand. The parameter functions check a command's arguments
// first: an empty result means the error is already in the session's queue, so a handler has only
// to stop.
int Operator::Panel() const {
  return ctx_.in.app.Panel[MAIN];
}

// The value goes in before the callback runs: the call passes only the panel, the control and the
// event, so the new value has to be in the control by then.
void Operator::CommitNumber(int control, double value) {
  ctx_.ui.SetCtrlVal(Panel(), control, value);
  CallCtrlCallback(ctx_.ui, Panel(), control, uir::EVENT_COMMIT);
}

void Operator::CommitValue(int control, int value) {
  ctx_.ui.SetCtrlVal(Panel(), control, value);
  CallCtrlCallback(ctx_.ui, Panel(), control, uir::EVENT_COMMIT);
}

void Operator::CommitIndex(int control, int index) {
  ctx_.ui.SetCtrlIndex(Panel(), control, index);
  CallCtrlCallback(ctx_.ui, Panel(), control, uir::EVENT_COMMIT);
}

void Operator::Choose(int menuItem) {
  CallMenuCallback(ctx_.ui, ctx_.in.app.menu, menuItem, Panel());
}

bool Operator::Checked(int menuItem) const {
  int checked = 0;
  ctx_.ui.GetMenuBarAttribute(ctx_.in.app.menu, menuItem, uir::MenuAttr::Checked, checked);
  return checked != 0;
}

double Operator::Number(int control) const {
  double v = 0.0;
  ctx_.ui.GetCtrlVal(Panel(), control, v);
  return v;
}

int Operator::Value(int control) const {
  int v = 0;
  ctx_.ui.GetCtrlVal(Panel(), control, v);
  return v;
}

int Operator::Index(int control) const {
  int i = 0;
  ctx_.ui.GetCtrlIndex(Panel(), control, i);
  return i;
}

// The strict comparison gives a tie to the lower index: with entries mapped to 10 and 20, a wanted
// 15 is 5 from both and yields index 0. An empty ring also yields 0, so the result does not prove
// that an entry exists.
int Operator::NearestIndex(int control, double wanted,
                           double (*valueOf)(int entryValue, int index)) const {
  int count = 0;
  ctx_.ui.GetNumListItems(Panel(), control, count);
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < count; ++i) {
    int value = 0;
    ctx_.ui.GetValueFromIndex(Panel(), control, i, value);
    const double distance = std::abs(valueOf(value, i) - wanted);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

scpi::NumericRange Operator::RingRange(int control, double (*valueOf)(int entryValue, int index),
                                       int defaultEntry, bool defaultIsIndex) const {
  int count = 0;
  ctx_.ui.GetNumListItems(Panel(), control, count);
  // The extremes start reversed so that the first entry replaces both; an empty ring leaves them
  // reversed.
  scpi::NumericRange range{std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(), 0.0};
  for (int i = 0; i < count; ++i) {
    int value = 0;
    ctx_.ui.GetValueFromIndex(Panel(), control, i, value);
    const double v = valueOf(value, i);
    range.minimum = std::min(range.minimum, v);
    range.maximum = std::max(range.maximum, v);
    // The default is kept as mapped, in the unit of the answers. With entry values 10 and 100, the
    // second entry is found as 100 by value or as 1 by index; without a match the default stays 0.
    if ((defaultIsIndex ? i : value) == defaultEntry) range.byDefault = v;
  }
  return range;
}

// The view does not own its text, so it must not be kept longer than the command it came from.
std::optional<std::string_view> OneParameter(Session& s, const scpi::Command& c) {
  if (c.params.empty()) {
    s.errors.Push(scpi::kMissingParameter, c.Header());
    return std::nullopt;
  }
  if (c.params.size() > 1) {
    s.errors.Push(scpi::kParameterNotAllowed, c.Header());
    return std::nullopt;
  }
  return c.params.front();
}

bool NoParameter(Session& s, const scpi::Command& c) {
  if (c.params.empty()) return true;
  s.errors.Push(scpi::kParameterNotAllowed, c.Header());
  return false;
}

std::optional<double> NumberParameter(Session& s, const scpi::Command& c, scpi::Unit unit) {
  const auto text = OneParameter(s, c);
  if (!text) return std::nullopt;
  const scpi::NumberReading n = scpi::ReadNumber(*text, unit);
  if (!n.value) s.errors.Push(n.error, *text);
  return n.value;
}

// Only a single parameter is tried as a word. None or several fall through to the plain overload,
// whose OneParameter queues the fitting error. The range is worked out even for a plain number, as
// RangeValue takes it as an argument.
std::optional<double> NumberParameter(Session& s, const scpi::Command& c, scpi::Unit unit,
                                      const RangeOf& range) {
  if (c.params.size() == 1) {
    if (const auto word = scpi::RangeValue(c.params.front(), range())) return word;
  }
  return NumberParameter(s, c, unit);
}

Outcome NumberAnswer(Session& s, const scpi::Command& c, double value, const RangeOf& range) {
  if (c.params.empty()) return Answer(scpi::NumberText(value));
  if (c.params.size() == 1) {
    if (const auto word = scpi::RangeValue(c.params.front(), range())) {
      return Answer(scpi::NumberText(*word));
    }
    // A word that names no limit is an illegal value; other data, or more than one parameter, is
    // reported below as not allowed.
    if (scpi::IsCharacterData(c.params.front())) {
      s.errors.Push(scpi::kIllegalParameterValue, c.params.front());
      return {};
    }
  }
  s.errors.Push(scpi::kParameterNotAllowed, c.Header());
  return {};
}

std::optional<bool> BooleanParameter(Session& s, const scpi::Command& c) {
  const auto text = OneParameter(s, c);
  if (!text) return std::nullopt;
  const auto value = scpi::ParseBoolean(*text);
  if (!value) s.errors.Push(scpi::kIllegalParameterValue, std::string(*text));
  return value;
}

std::optional<int> ChoiceParameter(Session& s, const scpi::Command& c,
                                   std::span<const std::string_view> choices) {
  const auto text = OneParameter(s, c);
  if (!text) return std::nullopt;
  const auto value = scpi::ParseChoice(*text, choices);
  if (!value) s.errors.Push(scpi::kIllegalParameterValue, std::string(*text));
  return value;
}

// Both tests are needed, because ComI2C can still be set after a loss that has not been taken down
// yet.
bool ModuleConnected(const Context& ctx) {
  return ctx.in.module.ComI2C != 0 && ctx.in.flags.linkLost.load() == 0;
}

bool ModuleUp(Session& s, Context& ctx) {
  // The commit on the span ring connects and brings the module up through
  // the usual sequence, or says why it cannot. A loss not yet taken down
  // on this thread is left to it.
  if (!ModuleConnected(ctx) && ctx.in.flags.linkLost.load() == 0) {
    CallCtrlCallback(ctx.ui, ctx.in.app.Panel[MAIN], MAIN_SPAN, uir::EVENT_COMMIT);
  }
  // The state is read again, since the commit can fail to bring the module up. With a lost link no
  // commit was made, so this ends in the error.
  if (ModuleConnected(ctx)) return true;
  s.errors.Push(scpi::kExecutionError, "the module is not connected");
  return false;
}

// Rounding removes what the conversion from MHz leaves below one hertz: 433.9200004 becomes
// 433920000.
double WholeHertz(double mhz) {
  return std::round(mhz * 1e6);
}

Outcome Answer(std::string text) {
  Outcome o;
  o.text = std::move(text);
  return o;
}

}  // namespace orv::remote
