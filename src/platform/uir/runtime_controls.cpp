// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: control values, ring entries, control attributes and timers.

#include <algorithm>
#include <optional>

#include "platform/uir/runtime.h"
#include "platform/uir/value_convert.h"

namespace uir {

using detail::AsDouble;
using detail::AsInt;
using detail::AsString;
using detail::ConvertFor;
using detail::NumberAs;

namespace {

// Holds the state changes behind control values, ring entries, attributes and timers. Public calls
// lock the mutex, look the control up, check the request, then read or change the model; setters
// end with Changed, which takes the lock object itself. Values are converted to the control's data
// type before they are stored, and a ring keeps its value equal to that of its selected entry.
// Attributes pass a check of kind and type before one switch reads or writes the field. Enabled
// timers have a deadline in timerDeadlines_, from which due ticks are queued as events.
bool IsGraphAttr(CtrlAttr a) {
  switch (a) {
    case CtrlAttr::NumCursors:
    case CtrlAttr::XAxisGain:
    case CtrlAttr::XAxisOffset:
    case CtrlAttr::XPrecision:
    case CtrlAttr::XLabelVisible:
    case CtrlAttr::XDivisions:
    case CtrlAttr::YName:
    case CtrlAttr::YPrecision:
      return true;
    default:
      return false;
  }
}

// Whether the attribute exists on this kind of control.
bool Applies(const ControlState& c, CtrlAttr a) {
  // Graph attributes are decided first, so the checks below only see the remaining ones.
  if (IsGraphAttr(a)) return c.kind == CtrlKind::Graph;
  if (a == CtrlAttr::Interval || a == CtrlAttr::Enabled) return c.kind == CtrlKind::Timer;
  if (a == CtrlAttr::DragLimit) return c.kind == CtrlKind::DragHandle;
  if (a == CtrlAttr::MaxLength) return c.type == DataType::String;
  // Limits need a numeric control. Numeric() relies on this: it treats any type other than Int as
  // a double.
  if (a == CtrlAttr::MinValue || a == CtrlAttr::MaxValue || a == CtrlAttr::Increment) {
    return c.type == DataType::Int || c.type == DataType::Double;
  }
  // The remaining attributes, such as position, colours, label and precision, are accepted on
  // every kind of control.
  return true;
}

// Limits and increment travel in the control's own data type.
Value Numeric(const ControlState& c, double v) {
  // The cast drops the fraction, so a limit stored as 2.7 reads back as 2 on an Int control.
  if (c.type == DataType::Int) return static_cast<int>(v);
  return v;
}

// Reads one attribute as a Value; flags come out as the integers 1 and 0. Callers ask Applies()
// first, because this switch would return a field even for a kind of control that does not use it.
Value Get(const ControlState& c, CtrlAttr a) {
  const GraphState& g = c.graph;
  switch (a) {
    case CtrlAttr::Dimmed:
      return c.dimmed ? 1 : 0;
    case CtrlAttr::Visible:
      return c.visible ? 1 : 0;
    case CtrlAttr::Top:
      return c.rect.top;
    case CtrlAttr::Left:
      return c.rect.left;
    case CtrlAttr::Width:
      return c.rect.width;
    case CtrlAttr::Height:
      return c.rect.height;
    case CtrlAttr::LabelText:
      return c.label;
    case CtrlAttr::TextColor:
      return c.textColor;
    case CtrlAttr::Color:
      return c.color;
    case CtrlAttr::OnColor:
      return c.onColor;
    case CtrlAttr::OffColor:
      return c.offColor;
    case CtrlAttr::MinValue:
      return Numeric(c, c.minValue);
    case CtrlAttr::MaxValue:
      return Numeric(c, c.maxValue);
    case CtrlAttr::Increment:
      return Numeric(c, c.increment);
    case CtrlAttr::Precision:
      return c.precision;
    case CtrlAttr::MaxLength:
      return c.maxLength;
    case CtrlAttr::Interval:
      return c.timer.interval;
    case CtrlAttr::Enabled:
      return c.timer.enabled ? 1 : 0;
    case CtrlAttr::DragLimit:
      return c.dragLimit;
    case CtrlAttr::NumCursors:
      // The count is not stored separately; it is the size of the cursor list, which
      // SetNumCursors() resizes.
      return static_cast<int>(g.cursors.size());
    case CtrlAttr::XAxisGain:
      return g.x.gain;
    case CtrlAttr::XAxisOffset:
      return g.x.offset;
    case CtrlAttr::XPrecision:
      return g.x.precision;
    case CtrlAttr::XLabelVisible:
      return g.x.labelsVisible ? 1 : 0;
    case CtrlAttr::XDivisions:
      return g.x.divisions;
    case CtrlAttr::YName:
      return g.y.name;
    case CtrlAttr::YPrecision:
      return g.y.precision;
  }
  return 0;
}

// The four field setters share one rule: a value that does not convert gives UIE_BAD_VALUE_TYPE
// and leaves the field as it was, so Set() can return their status directly.
int SetText(std::string& field, const Value& v) {
  const std::string* s = AsString(v);
  if (!s) return UIE_BAD_VALUE_TYPE;
  field = *s;
  return 0;
}

int SetInt(int& field, const Value& v) {
  const auto i = AsInt(v);
  if (!i) return UIE_BAD_VALUE_TYPE;
  field = *i;
  return 0;
}

int SetFlag(bool& field, const Value& v) {
  const auto i = AsInt(v);
  if (!i) return UIE_BAD_VALUE_TYPE;
  // Any non-zero integer counts as true, so 2 sets the flag and reads back as 1.
  field = *i != 0;
  return 0;
}

int SetReal(double& field, const Value& v) {
  const auto d = AsDouble(v);
  if (!d) return UIE_BAD_VALUE_TYPE;
  field = *d;
  return 0;
}

// Resizes the cursor list. Growing appends default cursors, shrinking drops those with the highest
// numbers, and the remaining ones keep their position and style.
int SetNumCursors(GraphState& g, const Value& v) {
  const auto n = AsInt(v);
  if (!n) return UIE_BAD_VALUE_TYPE;
  if (*n < 0 || *n > kMaxGraphCursors) return UIE_BAD_INDEX;
  g.cursors.resize(static_cast<std::size_t>(*n));
  // Cursor numbers start at 1, so the active one is pulled back into range: with cursor 3 active,
  // a count of 2 makes cursor 2 active. The inner max keeps the clamp bounds in order when the
  // count is 0, and the active number is then 1.
  g.activeCursor = std::clamp(g.activeCursor, 1, std::max(*n, 1));
  return 0;
}

// Writes one attribute after Applies() has accepted it. Only the field changes here; timer
// deadlines and notification are left to SetCtrlAttribute(), which needs the status to know
// whether to go on.
int Set(ControlState& c, CtrlAttr a, const Value& v) {
  GraphState& g = c.graph;
  switch (a) {
    case CtrlAttr::Dimmed:
      return SetFlag(c.dimmed, v);
    case CtrlAttr::Visible:
      return SetFlag(c.visible, v);
    case CtrlAttr::Top:
      return SetInt(c.rect.top, v);
    case CtrlAttr::Left:
      return SetInt(c.rect.left, v);
    case CtrlAttr::Width:
      return SetInt(c.rect.width, v);
    case CtrlAttr::Height:
      return SetInt(c.rect.height, v);
    case CtrlAttr::LabelText:
      return SetText(c.label, v);
    case CtrlAttr::TextColor:
      return SetInt(c.textColor, v);
    case CtrlAttr::Color:
      return SetInt(c.color, v);
    case CtrlAttr::OnColor:
      return SetInt(c.onColor, v);
    case CtrlAttr::OffColor:
      return SetInt(c.offColor, v);
    case CtrlAttr::MinValue:
      // Setting either limit switches on coercion against both. The current value is not adjusted
      // here; limits take effect the next time a value goes through SetValueLocked().
      c.hasLimits = true;
      return SetReal(c.minValue, v);
    case CtrlAttr::MaxValue:
      c.hasLimits = true;
      return SetReal(c.maxValue, v);
    case CtrlAttr::Increment:
      return SetReal(c.increment, v);
    case CtrlAttr::Precision:
      return SetInt(c.precision, v);
    case CtrlAttr::MaxLength:
      return SetInt(c.maxLength, v);
    case CtrlAttr::Interval: {
      const auto d = AsDouble(v);
      if (!d) return UIE_BAD_VALUE_TYPE;
      // Written as a negated comparison so that NaN is refused along with zero and negative
      // intervals.
      if (!(*d > 0)) return UIE_BAD_RANGE;
      c.timer.interval = *d;
      return 0;
    }
    case CtrlAttr::Enabled:
      return SetFlag(c.timer.enabled, v);
    case CtrlAttr::DragLimit:
      return SetInt(c.dragLimit, v);
    case CtrlAttr::NumCursors:
      return SetNumCursors(g, v);
    case CtrlAttr::XAxisGain:
      return SetReal(g.x.gain, v);
    case CtrlAttr::XAxisOffset:
      return SetReal(g.x.offset, v);
    case CtrlAttr::XPrecision:
      return SetInt(g.x.precision, v);
    case CtrlAttr::XLabelVisible:
      return SetFlag(g.x.labelsVisible, v);
    case CtrlAttr::XDivisions:
      return SetInt(g.x.divisions, v);
    case CtrlAttr::YName:
      return SetText(g.y.name, v);
    case CtrlAttr::YPrecision:
      return SetInt(g.y.precision, v);
  }
  return UIE_BAD_ATTRIBUTE;
}

// ---- Values --------------------------------------------------------------

// A numeric with limits coerces whatever it is given, from the program or
// the operator, to the nearest limit: the program relies on the limits to
// keep the frequencies within the instrument's range.
std::optional<Value> CoercedToLimits(const ControlState& c, const Value& value) {
  // Rings are left out because their values must match an entry exactly, and a coerced number
  // might match none or select another entry.
  if (!c.hasLimits || c.kind == CtrlKind::Ring || c.type == DataType::String) return value;
  const auto d = AsDouble(value);
  if (!d) return value;
  // Not std::clamp: limits being moved one after the other may cross for a moment.
  const double coerced = std::min(std::max(*d, c.minValue), c.maxValue);
  // A value already within the limits is returned untouched, which spares it a second conversion.
  // With limits 10 and 100, 40 comes back as it is, while 250 becomes 100 and goes through
  // NumberAs to regain the control's type.
  if (coerced == *d) return value;
  return NumberAs(Value{coerced}, c.type);
}

}  // namespace

// Common path for storing a value; the caller must hold the mutex. The order matters: convert to
// the control's type, coerce to the limits, then look up the ring entry. Nothing is written until
// the checks have passed, so a refused value leaves the control unchanged.
int Runtime::SetValueLocked(ControlState& c, const Value& value) {
  const auto typed = ConvertFor(value, c.type);
  if (!typed) return UIE_BAD_VALUE_TYPE;
  const auto converted = CoercedToLimits(c, *typed);
  if (!converted) return UIE_BAD_VALUE_TYPE;
  if (c.kind == CtrlKind::Ring) {
    // When several entries share a value, the first one is selected. A caller who needs a later
    // duplicate has to use SetCtrlIndex().
    const auto it = std::find_if(c.entries.begin(), c.entries.end(),
                                 [&](const RingEntry& e) { return e.value == *converted; });
    if (it == c.entries.end()) return UIE_VALUE_NOT_IN_LIST;
    c.currentIndex = static_cast<int>(it - c.entries.begin());
  }
  c.value = *converted;
  return 0;
}

// The typed overloads only wrap their argument in a Value, so conversion, limits and ring lookup
// behave the same for each of them.
int Runtime::SetCtrlVal(int panel, int control, int value) {
  return SetCtrlValue(panel, control, Value{value});
}

int Runtime::SetCtrlVal(int panel, int control, double value) {
  return SetCtrlValue(panel, control, Value{value});
}

int Runtime::SetCtrlVal(int panel, int control, std::string_view text) {
  // The text is copied into a string of its own, because the view may refer to memory the caller
  // soon reuses.
  return SetCtrlValue(panel, control, Value{std::string(text)});
}

int Runtime::SetCtrlValue(int panel, int control, const Value& value) {
  // Setters take a unique_lock instead of a lock_guard because Changed() is handed the lock
  // object.
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (const int status = SetValueLocked(*c, value); status < 0) return status;
  Changed(lock);
  return 0;
}

double Runtime::WithinLimits(int panel, int control, double value) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  // The lookup has to come first: c is only dereferenced once it has succeeded. A control that is
  // not found, has no limits or holds text gives the caller its own number back instead of an
  // error.
  if (FindControl(panel, control, c) < 0 || !c->hasLimits || c->type == DataType::String)
    return value;
  return std::clamp(value, c->minValue, c->maxValue);
}

// The getters write their output only on success, so a caller's variable keeps its earlier content
// when a status below zero is returned.
int Runtime::GetCtrlVal(int panel, int control, int& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  const auto v = AsInt(c->value);
  if (!v) return UIE_BAD_VALUE_TYPE;
  out = *v;
  return 0;
}

int Runtime::GetCtrlVal(int panel, int control, double& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  const auto v = AsDouble(c->value);
  // A control of type None is refused even if its stored value would convert to a number.
  if (!v || c->type == DataType::None) return UIE_BAD_VALUE_TYPE;
  out = *v;
  return 0;
}

int Runtime::GetCtrlVal(int panel, int control, std::string& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  const std::string* v = AsString(c->value);
  // Both the stored value and the declared type must be text; numbers are not formatted into
  // strings here.
  if (!v || c->type != DataType::String) return UIE_BAD_VALUE_TYPE;
  out = *v;
  return 0;
}

// ---- Ring entries --------------------------------------------------------

int Runtime::GetCtrlIndex(int panel, int control, int& index) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  // This is -1 once the last entry has been deleted, so callers must not use it as a subscript
  // unchecked.
  index = c->currentIndex;
  return 0;
}

int Runtime::SetCtrlIndex(int panel, int control, int index) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  // The index is checked against the list before either field changes, which also refuses every
  // index on an empty ring.
  if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
  c->currentIndex = index;
  // Index and value are set together, since GetCtrlVal() reads the value without consulting the
  // entries. Limits do not apply here.
  c->value = c->entries[static_cast<std::size_t>(index)].value;
  Changed(lock);
  return 0;
}

int Runtime::GetLabelFromIndex(int panel, int control, int index, std::string& label) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
  label = c->entries[static_cast<std::size_t>(index)].label;
  return 0;
}

// Reads an entry without selecting it. The integer and double overloads differ only in the
// conversion, and an entry that does not convert gives UIE_BAD_VALUE_TYPE.
int Runtime::GetValueFromIndex(int panel, int control, int index, int& value) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
  const auto i = AsInt(c->entries[static_cast<std::size_t>(index)].value);
  if (!i) return UIE_BAD_VALUE_TYPE;
  value = *i;
  return 0;
}

int Runtime::GetValueFromIndex(int panel, int control, int index, double& value) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
  const auto d = AsDouble(c->entries[static_cast<std::size_t>(index)].value);
  if (!d) return UIE_BAD_VALUE_TYPE;
  value = *d;
  return 0;
}

int Runtime::GetIndexFromValue(int panel, int control, int& index, const Value& value) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  // Entries were converted to the ring's type when they were added, so the value sought gets the
  // same conversion before it is compared.
  const auto converted = ConvertFor(value, c->type);
  if (!converted) return UIE_BAD_VALUE_TYPE;
  for (std::size_t i = 0; i < c->entries.size(); ++i) {
    // The first match wins, as in SetValueLocked(), so both agree on the index when values repeat.
    if (c->entries[i].value == *converted) {
      index = static_cast<int>(i);
      return 0;
    }
  }
  return UIE_VALUE_NOT_IN_LIST;
}

int Runtime::GetNumListItems(int panel, int control, int& count) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  count = static_cast<int>(c->entries.size());
  return 0;
}

namespace {

// The entry a ring would hold for `value` in its own type, or why it refuses.
int EntryFor(const ControlState& ring, std::string label, const Value& value, RingEntry& out) {
  // Checking the kind here covers both InsertListItem() and ReplaceListItem(), which have no check
  // of their own.
  if (ring.kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  auto converted = ConvertFor(value, ring.type);
  if (!converted) return UIE_BAD_VALUE_TYPE;
  out = RingEntry{std::move(label), std::move(*converted)};
  return 0;
}

}  // namespace

int Runtime::InsertListItem(int panel, int control, int index, std::string label,
                            const Value& value) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  // The entry is built aside and moved in later, so a bad value or index leaves the list
  // untouched.
  RingEntry entry;
  if (const int status = EntryFor(*c, std::move(label), value, entry); status < 0) return status;
  const int size = static_cast<int>(c->entries.size());
  // An index of -1 appends. Otherwise an index equal to the size is still valid and means the
  // same: with three entries, 0 to 3 are accepted.
  if (index == -1) index = size;
  if (index < 0 || index > size) return UIE_BAD_INDEX;
  c->entries.insert(c->entries.begin() + index, std::move(entry));
  // The first entry put into an empty ring becomes the selected one.
  if (c->currentIndex < 0) {
    c->currentIndex = 0;
  } else if (index <= c->currentIndex) {
    // The same entry stays selected although its position moves: with index 1 selected, inserting
    // at 0 or 1 makes it 2, and inserting at 2 leaves it at 1.
    ++c->currentIndex;
  }
  c->value = c->entries[static_cast<std::size_t>(c->currentIndex)].value;
  Changed(lock);
  return 0;
}

int Runtime::ReplaceListItem(int panel, int control, int index, std::string label,
                             const Value& value) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  RingEntry entry;
  if (const int status = EntryFor(*c, std::move(label), value, entry); status < 0) return status;
  if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
  // The control's value must follow when the selected entry is replaced. It is copied before the
  // next line moves the entry away.
  if (index == c->currentIndex) c->value = entry.value;
  c->entries[static_cast<std::size_t>(index)] = std::move(entry);
  Changed(lock);
  return 0;
}

int Runtime::DeleteListItem(int panel, int control, int index, int count) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
  const int size = static_cast<int>(c->entries.size());
  if (index < 0 || index >= size) return UIE_BAD_INDEX;
  // A negative count deletes to the end of the list, and a count reaching past the end is cut
  // there. The range is half open: index 1 with count 2 removes entries 1 and 2, and end is 3.
  const int end = count < 0 ? size : std::min(size, index + count);
  c->entries.erase(c->entries.begin() + index, c->entries.begin() + end);
  if (c->entries.empty()) {
    // With no entries left there is no selection, and the control's value stays what it was.
    c->currentIndex = -1;
  } else {
    if (c->currentIndex >= end) {
      // The selected entry lies behind the deleted range and moves forward by its length. After
      // entries 1 and 2 of five are deleted, a selection at 4 becomes 2 and is still the same
      // entry.
      c->currentIndex -= end - index;
    } else if (c->currentIndex >= index) {
      // The selected entry was itself deleted, so the one that followed the range takes over, or
      // the new last one if the tail was removed. Deleting 3 and 4 of five with 4 selected gives
      // min(3, 2), which is 2.
      c->currentIndex = std::min(index, static_cast<int>(c->entries.size()) - 1);
    }
    c->value = c->entries[static_cast<std::size_t>(c->currentIndex)].value;
  }
  Changed(lock);
  return 0;
}

// ---- Attributes ----------------------------------------------------------

int Runtime::SetCtrlAttribute(int panel, int control, CtrlAttr attr, const Value& value) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!Applies(*c, attr)) return UIE_BAD_ATTRIBUTE;
  // Read before Set() overwrites it: only a change from disabled to enabled restarts the interval,
  // so enabling a running timer again does not delay its next tick.
  const bool wasEnabled = c->timer.enabled;
  if (const int status = Set(*c, attr, value); status < 0) return status;
  // A timer restarts its interval when enabled or given a new interval.
  if ((attr == CtrlAttr::Enabled && c->timer.enabled && !wasEnabled) ||
      attr == CtrlAttr::Interval) {
    ArmTimerLocked(panel, *c);
  }
  // The deadline has to go, because QueueDueTimersLocked() goes by timerDeadlines_ alone and does
  // not look at the enabled flag.
  if (attr == CtrlAttr::Enabled && !c->timer.enabled) timerDeadlines_.erase({panel, control});
  Changed(lock);
  // These two attributes can change the earliest deadline, so the loop is woken instead of
  // sleeping on towards an old one.
  if (attr == CtrlAttr::Enabled || attr == CtrlAttr::Interval) WakeLoop();
  return 0;
}

int Runtime::SetCtrlAttribute(int panel, int control, int rawAttr, const Value& value) {
  // A number that matches no known attribute is refused before the lock is taken or the control
  // looked up.
  const auto attr = CtrlAttrFromRaw(rawAttr);
  return attr ? SetCtrlAttribute(panel, control, *attr, value) : UIE_BAD_ATTRIBUTE;
}

int Runtime::GetCtrlAttribute(int panel, int control, CtrlAttr attr, int& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!Applies(*c, attr)) return UIE_BAD_ATTRIBUTE;
  // Get() is only reached after Applies(), so an attribute foreign to this control gives
  // UIE_BAD_ATTRIBUTE, while UIE_BAD_VALUE_TYPE means it exists but does not convert to the
  // requested type.
  const auto v = AsInt(Get(*c, attr));
  if (!v) return UIE_BAD_VALUE_TYPE;
  out = *v;
  return 0;
}

int Runtime::GetCtrlAttribute(int panel, int control, CtrlAttr attr, double& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!Applies(*c, attr)) return UIE_BAD_ATTRIBUTE;
  const auto v = AsDouble(Get(*c, attr));
  if (!v) return UIE_BAD_VALUE_TYPE;
  out = *v;
  return 0;
}

int Runtime::GetCtrlAttribute(int panel, int control, CtrlAttr attr, std::string& out) const {
  std::lock_guard lock(mutex_);
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!Applies(*c, attr)) return UIE_BAD_ATTRIBUTE;
  // The value is kept in a named variable because AsString() returns a pointer into it; with a
  // temporary, the pointer would dangle on the next line.
  const Value v = Get(*c, attr);
  const std::string* s = AsString(v);
  if (!s) return UIE_BAD_VALUE_TYPE;
  out = *s;
  return 0;
}

// ---- Timers --------------------------------------------------------------

void Runtime::ArmTimerLocked(int panel, const ControlState& timer) {
  // Other controls and disabled timers are passed over silently, which lets ArmTimersLocked() hand
  // in every control of a panel.
  if (timer.kind != CtrlKind::Timer || !timer.timer.enabled) return;
  // Intervals are in seconds and may be fractional: 0.25 gives a deadline 250 ms from now. An
  // existing deadline is replaced, not extended.
  const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(timer.timer.interval));
  timerDeadlines_[{panel, timer.id}] = std::chrono::steady_clock::now() + interval;
}

void Runtime::ArmTimersLocked(int panel) {
  // at() throws for an unknown panel, so callers must have checked that it exists.
  for (const auto& [_, c] : model_.panels.at(panel).controls) ArmTimerLocked(panel, c);
}

int Runtime::ResetTimer(int panel, int control) {
  std::unique_lock lock(mutex_);
  // Control 0 stands for the whole panel and restarts each of its enabled timers.
  if (control == 0) {
    if (!FindPanel(panel)) return UIE_BAD_PANEL;
    ArmTimersLocked(panel);
  } else {
    ControlState* c = nullptr;
    if (const int status = FindControl(panel, control, c); status < 0) return status;
    if (c->kind != CtrlKind::Timer) return UIE_BAD_CONTROL;
    ArmTimerLocked(panel, *c);
  }
  // Only deadlines moved, nothing in the model, so the change is made without notification. The
  // loop must still be woken to take up the new deadlines.
  Changed(lock, Notify::No);
  WakeLoop();
  return 0;
}

// Queues one tick for each timer whose deadline has been reached and sets its next deadline. The
// caller must hold the mutex.
void Runtime::QueueDueTimersLocked(SteadyTime now) {
  for (auto& [key, deadline] : timerDeadlines_) {
    if (deadline > now) continue;
    events_.push_back(
        Event{Event::Target::Control, key.panel, key.control, 0, 0, EVENT_TIMER_TICK, 0, 0});
    // at() requires that every key in timerDeadlines_ still names a control in the model, so
    // removing a control or panel must also remove its deadlines.
    const double interval = model_.panels.at(key.panel).controls.at(key.control).timer.interval;
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    // A late loop does not catch up with a burst of ticks.
    deadline = std::max(deadline + step, now + step / 2);
  }
}

// Finds the earliest deadline by a full pass, since the map is keyed by panel and control and not
// by time. The result is empty when no timer is armed.
std::optional<SteadyTime> Runtime::NextDeadlineLocked() const {
  std::optional<SteadyTime> next;
  for (const auto& [_, deadline] : timerDeadlines_) {
    if (!next || deadline < *next) next = deadline;
  }
  return next;
}

}  // namespace uir
