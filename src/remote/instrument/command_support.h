// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the command handlers share: the main panel, the operator's
// own actions (commit a control, choose a menu item) and parameter checks
// that report to the client's error queue.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "remote/scpi/parameters.h"
#include "remote/server/interpreter.h"
#include "state/context.h"

namespace orv::remote {

class Operator {
 public:
  explicit Operator(Context& ctx) : ctx_(ctx) {}

  int Panel() const;  // the main panel
  // Writes the value into the control and commits it, as the operator does.
  void CommitNumber(int control, double value);
  void CommitValue(int control, int value);
  void CommitIndex(int control, int index);
  void Choose(int menuItem);
  // Checks the mark of a menu item of the main menu bar.
  bool Checked(int menuItem) const;

  double Number(int control) const;
  int Value(int control) const;
  int Index(int control) const;
  // Index of the entry whose value is nearest `value` (numbers of the ring
  // entries mapped with `valueOf`).
  int NearestIndex(int control, double wanted, double (*valueOf)(int entryValue, int index)) const;
  // What MIN, MAX and DEF stand for in a ring: its extreme entries, and the
  // entry of the default configuration (`defaultEntry` is its control value,
  // or its index).
  scpi::NumericRange RingRange(int control, double (*valueOf)(int entryValue, int index),
                               int defaultEntry, bool defaultIsIndex) const;

  Context& ctx() { return ctx_; }

 private:
  Context& ctx_;
};

// The single parameter of a command, or an error in the queue.
std::optional<std::string_view> OneParameter(Session& s, const scpi::Command& c);
// Command without parameters, or an error in the queue.
bool NoParameter(Session& s, const scpi::Command& c);
std::optional<double> NumberParameter(Session& s, const scpi::Command& c, scpi::Unit unit);
// What MIN, MAX and DEF stand for in a setting, worked out when asked for.
using RangeOf = std::function<scpi::NumericRange()>;
// A number or MINimum|MAXimum|DEFault.
std::optional<double> NumberParameter(Session& s, const scpi::Command& c, scpi::Unit unit,
                                      const RangeOf& range);
// The answer of a numeric query: the value in force, or with MIN, MAX or
// DEF the range's; any other parameter is an error in the queue.
Outcome NumberAnswer(Session& s, const scpi::Command& c, double value, const RangeOf& range);
std::optional<bool> BooleanParameter(Session& s, const scpi::Command& c);
std::optional<int> ChoiceParameter(Session& s, const scpi::Command& c,
                                   std::span<const std::string_view> choices);

// The module is connected and its link not lost.
bool ModuleConnected(const Context& ctx);
// The module must be up for a setting to reach it: when it is down it is
// brought back as the operator's commit does; an execution error is queued
// when it cannot be.
bool ModuleUp(Session& s, Context& ctx);

Outcome Answer(std::string text);

// A frequency of the panel (MHz) in the whole hertz answers give.
double WholeHertz(double mhz);

}  // namespace orv::remote
