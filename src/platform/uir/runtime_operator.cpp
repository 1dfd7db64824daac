// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: what the operator does in a view (or a test in its place). The
// model changes at once; the callbacks follow on the UI thread.

#include <algorithm>
#include <utility>

#include "platform/uir/runtime.h"
#include "platform/uir/value_convert.h"

namespace uir {

using detail::AsInt;

// With no popup open, any live panel accepts input; otherwise only the last one in the list does.
// With popups 3 and 5 open in that order, panel 5 accepts and panel 3 is blocked like the panels
// beneath it. The caller holds mutex_.
bool Runtime::AcceptsOperatorInputLocked(int panel) const {
  if (!FindPanel(panel)) return false;
  return model_.popups.empty() || model_.popups.back() == panel;
}

// Checks under the lock, then queues after the inner scope has released it. The model is left as
// it is, and neither the event number nor a dimmed state is examined here.
int Runtime::PostControlEvent(int panel, int control, int event, int eventData1, int eventData2) {
  {
    std::lock_guard lock(mutex_);
    const ControlState* c = nullptr;
    if (const int status = FindControl(panel, control, c); status < 0) return status;
    if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  }
  return Enqueue(
      Event{Event::Target::Control, panel, control, 0, 0, event, eventData1, eventData2});
}

int Runtime::PostPanelEvent(int panel, int event, int eventData1, int eventData2) {
  {
    std::lock_guard lock(mutex_);
    if (!FindPanel(panel)) return UIE_BAD_PANEL;
    if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  }
  return Enqueue(Event{Event::Target::Panel, panel, 0, 0, 0, event, eventData1, eventData2});
}

int Runtime::PostMenuEvent(int menuBar, int item) {
  int panel = 0;
  {
    std::lock_guard lock(mutex_);
    const MenuBarState* bar = FindMenuBar(menuBar);
    if (!bar) return UIE_BAD_MENUBAR;
    if (!MenuItemExistsLocked(*bar, item)) return UIE_BAD_MENU_ITEM;
    panel = bar->panel;
    // A bar that belongs to panel 0 has no panel a popup could cover, so its items can be posted
    // while a popup is open.
    if (panel != 0 && !AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  }
  return Enqueue(Event{Event::Target::Menu, panel, 0, menuBar, item, 0, 0, 0});
}

int Runtime::OperatorChooseMenuItem(int menuBar, int item) {
  {
    std::lock_guard lock(mutex_);
    const MenuBarState* bar = FindMenuBar(menuBar);
    if (!bar) return UIE_BAD_MENUBAR;
    if (!MenuItemExistsLocked(*bar, item)) return UIE_BAD_MENU_ITEM;
    if (MenuItemDimmedLocked(*bar, item)) return UIE_NOT_OPERABLE;
  }
  // PostMenuEvent looks up the bar and item again because the lock was released in between. It
  // does not test for dimming itself, which is why that check is made above.
  return PostMenuEvent(menuBar, item);
}

// The control the operator may change: live, under no popup, neither an
// indicator nor dimmed.
int Runtime::OperatorValueLocked(int panel, int control, ControlState*& out) {
  // The order of the checks decides the status: a dimmed control on a covered panel reports
  // UIE_BLOCKED_BY_POPUP, not UIE_NOT_OPERABLE.
  if (const int status = FindControl(panel, control, out); status < 0) return status;
  if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  if (out->indicator || out->dimmed) return UIE_NOT_OPERABLE;
  return 0;
}

int Runtime::OperatorSetValue(int panel, int control, const Value& value) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = OperatorValueLocked(panel, control, c); status < 0) return status;
  if (const int status = SetValueLocked(*c, value); status < 0) return status;
  // Both events are queued under the same lock that changed the value, so another thread holding
  // it sees either none of this or all of it. A value that SetValueLocked refuses has returned
  // already and queues nothing.
  events_.push_back(Event{Event::Target::Control, panel, control, 0, 0, EVENT_VAL_CHANGED, 0, 0});
  events_.push_back(Event{Event::Target::Control, panel, control, 0, 0, EVENT_COMMIT, 0, 0});
  Changed(lock);
  WakeLoop();
  return 0;
}

int Runtime::OperatorSetIndex(int panel, int control, int index) {
  Value value;
  {
    std::lock_guard lock(mutex_);
    ControlState* c = nullptr;
    if (const int status = OperatorValueLocked(panel, control, c); status < 0) return status;
    if (c->kind != CtrlKind::Ring) return UIE_BAD_CONTROL;
    if (index < 0 || index >= static_cast<int>(c->entries.size())) return UIE_BAD_INDEX;
    // Only the entry's value is carried on, not its index: if entry 7 holds the value 5,
    // OperatorSetValue receives 5. It repeats the operator checks, as the lock has been dropped by
    // then, and queues the events.
    value = c->entries[static_cast<std::size_t>(index)].value;
  }
  return OperatorSetValue(panel, control, value);
}

int Runtime::OperatorClick(int panel, int control) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  // Unlike OperatorValueLocked, this lets indicators through: they still report the click, though
  // a toggle that is an indicator does not flip below.
  if (c->dimmed) return UIE_NOT_OPERABLE;
  const auto post = [&](int event) {
    events_.push_back(Event{Event::Target::Control, panel, control, 0, 0, event, 0, 0});
  };
  post(EVENT_LEFT_CLICK);
  if (c->kind == CtrlKind::CommandButton) post(EVENT_COMMIT);
  if (c->kind == CtrlKind::Toggle && !c->indicator) {
    // A value that cannot be read as an integer counts as off, so the click turns it on. A toggle
    // going from 0 to 1 queues left click, value changed and commit, in that order.
    c->value = AsInt(c->value).value_or(0) != 0 ? 0 : 1;
    post(EVENT_VAL_CHANGED);
    post(EVENT_COMMIT);
  }
  Changed(lock);
  WakeLoop();
  return 0;
}

int Runtime::OperatorRightClick(int panel, int control, int top, int left) {
  // The position travels as the two event data values, top first. Dimmed controls and indicators
  // are not held back on this path.
  return PostControlEvent(panel, control, EVENT_RIGHT_CLICK, top, left);
}

int Runtime::OperatorMoveCursor(int panel, int control, int cursor, double x, double y,
                                CursorMotion motion) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  if (const int status = PlaceCursorLocked(*g, cursor, x, y); status < 0) return status;
  // The cursor becomes the active one only once it has been placed; a refused cursor number leaves
  // the former one active and queues no event.
  g->activeCursor = cursor;
  // Each step of a drag reports a changed value, and only the release commits, so a callback can
  // leave costly work for the commit.
  const int event = motion == CursorMotion::Dragging ? EVENT_VAL_CHANGED : EVENT_COMMIT;
  events_.push_back(Event{Event::Target::Control, panel, control, 0, 0, event, 0, 0});
  Changed(lock);
  WakeLoop();
  return 0;
}

int Runtime::OperatorDropControl(int panel, int control, int top) {
  std::unique_lock lock(mutex_);
  ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  if (c->kind != CtrlKind::DragHandle) return UIE_BAD_CONTROL;
  // A positive dragLimit caps the position from below the handle: with a limit of 578, a drop at
  // 600 is stored as 578 and one at 300 stays. A limit of 0 or less means no cap.
  c->rect.top = c->dragLimit > 0 ? std::min(top, c->dragLimit) : top;
  events_.push_back(Event{Event::Target::Control, panel, control, 0, 0, EVENT_DROPPED, 0, 0});
  Changed(lock);
  WakeLoop();
  return 0;
}

int Runtime::OperatorResizePanel(int panel, int width, int height) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  if (!AcceptsOperatorInputLocked(panel)) return UIE_BLOCKED_BY_POPUP;
  p->rect.width = width;
  p->rect.height = height;
  // The new size is already in the model when the callback runs, and the event carries it as well,
  // width first.
  events_.push_back(Event{Event::Target::Panel, panel, 0, 0, 0, EVENT_PANEL_SIZE, width, height});
  Changed(lock);
  WakeLoop();
  return 0;
}

int Runtime::OperatorMovePanel(int panel, int top, int left) {
  // Uses the program's own setter and queues no event here, unlike a resize.
  return SetPanelPos(panel, top, left);
}

int Runtime::OperatorSetWindowState(int panel, int state) {
  return SetPanelAttribute(panel, PanelAttr::WindowState, state);
}

int Runtime::OperatorClosePanel(int panel) {
  // Only the request to close is queued; the panel stays in the model until the program acts on
  // it. Under a popup the request is refused.
  return PostPanelEvent(panel, EVENT_CLOSE, 0, 0);
}

}  // namespace uir
