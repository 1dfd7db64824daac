// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: wiring, panels, the event queue and its dispatch on the UI thread.

#include "platform/uir/runtime.h"

#include <fmt/format.h>

#include <iostream>
#include <utility>

#include "platform/uir/file_helpers.h"
#include "platform/uir/headless_loop.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/resource_file.h"
#include "platform/uir/thread_pool.h"
#include "platform/uir/value_convert.h"

namespace uir {

using detail::AsInt;
using detail::AsString;

// Until RunUserInterface is called, the constructing thread counts as the UI thread, so a Runtime
// that never enters the loop can still dispatch from there. start_ is read from the steady clock,
// so a change of the system time does not move it.
Runtime::Runtime()
    : projectDir_(ProgramDirectory()),
      dialogs_(std::make_shared<NonInteractiveDialogHost>(std::cerr)),
      loop_(std::make_shared<HeadlessLoop>()),
      uiThread_(std::this_thread::get_id()),
      sleeper_([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }),
      wallClock_([] { return std::chrono::system_clock::now(); }),
      start_(std::chrono::steady_clock::now()) {}

Runtime::~Runtime() {
  // Pools first: their functions may still call into the model.
  std::map<int, std::unique_ptr<ThreadPool>> pools;
  {
    std::lock_guard lock(poolsMutex_);
    // Swapping empties pools_ under poolsMutex_ but leaves the destruction to clear(), which runs
    // with no lock held. A pool function still running can then take either mutex while its pool
    // is ending.
    pools.swap(pools_);
  }
  pools.clear();
}

void Runtime::SetDialogHost(std::shared_ptr<DialogHost> host) {
  // Callers such as PrintPanel copy the shared_ptr under this lock, so a host replaced in the
  // middle of a call lives until that call returns.
  std::lock_guard lock(mutex_);
  dialogs_ = std::move(host);
}

void Runtime::SetLoopDriver(std::shared_ptr<LoopDriver> driver) {
  // A RunUserInterface already under way keeps running its own copy of the old driver, while
  // WakeLoop and QuitUserInterface use the new one from here on.
  std::lock_guard lock(mutex_);
  loop_ = std::move(driver);
}

void Runtime::SetChangeListener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  changeListener_ = std::move(listener);
}

void Runtime::SetProjectDir(std::filesystem::path dir) {
  std::lock_guard lock(mutex_);
  projectDir_ = std::move(dir);
}

std::filesystem::path Runtime::GetProjectDir() const {
  std::lock_guard lock(mutex_);
  return projectDir_;
}

std::string Runtime::LastLoadError() const {
  std::lock_guard lock(mutex_);
  return lastLoadError_;
}

bool Runtime::OnUiThread() const {
  return uiThread_.load() == std::this_thread::get_id();
}

// Must be entered with the lock held, and returns with it released. Pointers from the Find
// functions must not be used afterwards, since another thread may change or erase what they point
// to.
void Runtime::Changed(std::unique_lock<std::mutex>& lock, Notify notify) {
  ++model_.revision;
  // The listener is copied while still locked because SetChangeListener may replace it at the same
  // moment. Calling it after the unlock lets it use Read, which takes the same non-recursive
  // mutex.
  auto listener = notify == Notify::Yes ? changeListener_ : std::function<void()>{};
  lock.unlock();
  if (listener) listener();
}

// ---- Lookups -------------------------------------------------------------

PanelState* Runtime::FindPanel(int panel) {
  auto it = model_.panels.find(panel);
  return it == model_.panels.end() ? nullptr : &it->second;
}

const PanelState* Runtime::FindPanel(int panel) const {
  auto it = model_.panels.find(panel);
  return it == model_.panels.end() ? nullptr : &it->second;
}

// Shares the const overload's search. The const_cast is sound because this overload is called on a
// non-const Runtime, whose model is itself mutable. On failure out becomes null, whereas the const
// overload leaves it untouched.
int Runtime::FindControl(int panel, int control, ControlState*& out) {
  const ControlState* found = nullptr;
  const int status = std::as_const(*this).FindControl(panel, control, found);
  out = const_cast<ControlState*>(found);
  return status;
}

// The panel is checked before the control, so an unknown panel gives UIE_BAD_PANEL whatever the
// control number. The pointer stays good only while the lock is held and the panel is not erased.
int Runtime::FindControl(int panel, int control, const ControlState*& out) const {
  const PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  auto it = p->controls.find(control);
  if (it == p->controls.end()) return UIE_BAD_CONTROL;
  out = &it->second;
  return 0;
}

int Runtime::FindGraph(int panel, int control, GraphState*& out) {
  const GraphState* found = nullptr;
  const int status = std::as_const(*this).FindGraph(panel, control, found);
  out = const_cast<GraphState*>(found);
  return status;
}

int Runtime::FindGraph(int panel, int control, const GraphState*& out) const {
  const ControlState* c = nullptr;
  if (const int status = FindControl(panel, control, c); status < 0) return status;
  // A control that exists but is no graph is reported just like a missing one.
  if (c->kind != CtrlKind::Graph) return UIE_BAD_CONTROL;
  out = &c->graph;
  return 0;
}

MenuBarState* Runtime::FindMenuBar(int menuBar) {
  auto it = model_.menuBars.find(menuBar);
  return it == model_.menuBars.end() ? nullptr : &it->second;
}

const MenuBarState* Runtime::FindMenuBar(int menuBar) const {
  auto it = model_.menuBars.find(menuBar);
  return it == model_.menuBars.end() ? nullptr : &it->second;
}

// ---- Panels --------------------------------------------------------------

int Runtime::ReadResource(const std::string& file, ResourceFile& out) {
  std::filesystem::path path(file);
  // With the project directory /app, "main.json" is read from /app/main.json; an absolute path is
  // used as it stands.
  if (path.is_relative()) path = GetProjectDir() / path;
  auto result = ReadResourceFile(path, &callbacks_);
  if (auto* error = std::get_if<ResourceError>(&result)) {
    std::lock_guard lock(mutex_);
    lastLoadError_ = error->message;
    return UIE_RESOURCE_FILE;
  }
  out = std::move(std::get<ResourceFile>(result));
  return 0;
}

// Copies the definition, leaving the template as it was, and returns the new handle for the caller
// to store. The handle counter only rises, so a discarded bar's number is not given out again and
// a late menu event cannot reach a newer bar.
int Runtime::AddMenuBarLocked(const MenuBarState& definition, int panel) {
  const int handle = nextMenuBarHandle_++;
  MenuBarState bar = definition;
  bar.handle = handle;
  bar.panel = panel;
  model_.menuBars.emplace(handle, std::move(bar));
  return handle;
}

int Runtime::LoadPanel(int parentPanel, const std::string& file, int resource) {
  ResourceFile rf;
  if (const int status = ReadResource(file, rf); status < 0) return status;
  // Locked only now because ReadResource takes the mutex itself. The parent is checked after the
  // read, under the same lock as the insertion, so it cannot be discarded in between.
  std::unique_lock lock(mutex_);
  if (parentPanel != 0 && !FindPanel(parentPanel)) return UIE_BAD_PANEL;
  auto it = rf.panels.find(resource);
  if (it == rf.panels.end()) {
    lastLoadError_ = fmt::format("{}: no panel with resource number {}", file, resource);
    return UIE_NO_SUCH_RESOURCE;
  }
  // rf is a private copy of the file's contents, so the template can be moved out instead of
  // copied.
  PanelState panel = std::move(it->second);
  panel.handle = nextPanelHandle_++;
  panel.parent = parentPanel;
  // A loaded panel starts hidden whatever the file says, until DisplayPanel or InstallPopup shows
  // it.
  panel.visible = false;
  // Up to here menuBar is a resource number; it now becomes a live handle. If the file's bar 7 is
  // the first bar loaded, the panel ends up with menuBar 1. Zero means no bar and stays zero.
  if (panel.menuBar != 0)
    panel.menuBar = AddMenuBarLocked(rf.menuBars.at(panel.menuBar), panel.handle);
  // Saved before the move, because panel must not be relied on after the emplace.
  const int handle = panel.handle;
  model_.panels.emplace(handle, std::move(panel));
  ArmTimersLocked(handle);
  Changed(lock);
  // Comes after Changed because WakeLoop locks mutex_ again. The wake lets the loop take up the
  // deadlines of timers just armed, which may fall before the one it is waiting for.
  WakeLoop();
  return handle;
}

int Runtime::DisplayPanel(int panel) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  p->visible = true;
  Changed(lock);
  return 0;
}

int Runtime::HidePanel(int panel) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  p->visible = false;
  // A hidden panel must also leave the popup stack, or it would go on counting as a popup while
  // out of sight.
  std::erase(model_.popups, panel);
  Changed(lock);
  return 0;
}

// Removes the deepest panels first: with 2 a child of 1 and 3 a child of 2, the order is 3, 2, 1.
// The panel must exist, as the lookup below is not tested. Events already queued for it stay in
// the queue, and Dispatch drops them when the lookup fails.
void Runtime::DropPanelLocked(int panel) {
  // The handles are gathered first because each recursive call erases from model_.panels, which
  // would invalidate the iterator of a loop still walking it.
  std::vector<int> children;
  for (const auto& [handle, p] : model_.panels) {
    if (p.parent == panel) children.push_back(handle);
  }
  for (int child : children) DropPanelLocked(child);
  PanelState* p = FindPanel(panel);
  if (p->menuBar != 0) model_.menuBars.erase(p->menuBar);
  std::erase(model_.popups, panel);
  // Clears the deadlines of every timer control on this panel, so that none comes due for a panel
  // that is gone.
  std::erase_if(timerDeadlines_, [panel](const auto& t) { return t.first.panel == panel; });
  model_.panels.erase(panel);
}

int Runtime::DiscardPanel(int panel) {
  std::unique_lock lock(mutex_);
  if (!FindPanel(panel)) return UIE_BAD_PANEL;
  DropPanelLocked(panel);
  Changed(lock);
  return 0;
}

int Runtime::InstallPopup(int panel) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  // Erasing first keeps each panel on the stack at most once and moves a repeated one to the top:
  // installing 2 on the stack 2, 3 gives 3, 2.
  std::erase(model_.popups, panel);
  model_.popups.push_back(panel);
  p->visible = true;
  Changed(lock);
  return 0;
}

int Runtime::RemovePopup(int all) {
  std::unique_lock lock(mutex_);
  if (model_.popups.empty()) return UIE_NOT_A_POPUP;
  // The stack is known not to be empty, so the top popup goes in either case; the loop repeats
  // only for REMOVE_ALL_POPUPS. With the stack 3, 5, one pass hides 5, and a full removal then
  // hides 3.
  do {
    if (PanelState* p = FindPanel(model_.popups.back())) p->visible = false;
    model_.popups.pop_back();
  } while (all == REMOVE_ALL_POPUPS && !model_.popups.empty());
  Changed(lock);
  return 0;
}

int Runtime::SetPanelAttribute(int panel, PanelAttr attr, const Value& value) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  if (attr == PanelAttr::Title) {
    const std::string* text = AsString(value);
    if (!text) return UIE_BAD_VALUE_TYPE;
    p->title = *text;
  } else {
    // The type is tested before the attribute, so a value that is no integer gives
    // UIE_BAD_VALUE_TYPE even for an attribute that cannot be set. Early returns skip Changed,
    // leaving the revision alone and the listener uncalled.
    const auto v = AsInt(value);
    if (!v) return UIE_BAD_VALUE_TYPE;
    switch (attr) {
      case PanelAttr::Top:
        p->rect.top = *v;
        break;
      case PanelAttr::Left:
        p->rect.left = *v;
        break;
      case PanelAttr::Width:
        p->rect.width = *v;
        break;
      case PanelAttr::Height:
        p->rect.height = *v;
        break;
      case PanelAttr::WindowState:
        p->windowState = *v;
        break;
      case PanelAttr::Floating:
        p->floating = *v;
        break;
      case PanelAttr::Sizable:
        p->sizable = *v != 0;
        break;
      case PanelAttr::ActiveCtrl:
        // Keeps activeCtrl naming a control of this very panel.
        if (!p->controls.contains(*v)) return UIE_BAD_CONTROL;
        p->activeCtrl = *v;
        break;
      // Visible lands here although it can be read: visibility changes through DisplayPanel,
      // HidePanel and the popup calls, which keep the popup stack in step.
      default:
        return UIE_BAD_ATTRIBUTE;
    }
  }
  Changed(lock);
  return 0;
}

int Runtime::SetPanelAttribute(int panel, int rawAttr, const Value& value) {
  const auto attr = PanelAttrFromRaw(rawAttr);
  return attr ? SetPanelAttribute(panel, *attr, value) : UIE_BAD_ATTRIBUTE;
}

int Runtime::GetPanelAttribute(int panel, PanelAttr attr, int& out) const {
  std::lock_guard lock(mutex_);
  const PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  switch (attr) {
    case PanelAttr::Top:
      out = p->rect.top;
      return 0;
    case PanelAttr::Left:
      out = p->rect.left;
      return 0;
    case PanelAttr::Width:
      out = p->rect.width;
      return 0;
    case PanelAttr::Height:
      out = p->rect.height;
      return 0;
    case PanelAttr::WindowState:
      out = p->windowState;
      return 0;
    case PanelAttr::Floating:
      out = p->floating;
      return 0;
    case PanelAttr::Sizable:
      out = p->sizable ? 1 : 0;
      return 0;
    case PanelAttr::Visible:
      out = p->visible ? 1 : 0;
      return 0;
    case PanelAttr::ActiveCtrl:
      out = p->activeCtrl;
      return 0;
    // Title ends up here too, since its text needs the string overload. out is left unchanged.
    default:
      return UIE_BAD_VALUE_TYPE;
  }
}

int Runtime::GetPanelAttribute(int panel, PanelAttr attr, std::string& out) const {
  std::lock_guard lock(mutex_);
  const PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  if (attr != PanelAttr::Title) return UIE_BAD_VALUE_TYPE;
  out = p->title;
  return 0;
}

int Runtime::SetPanelPos(int panel, int top, int left) {
  std::unique_lock lock(mutex_);
  PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  p->rect.top = top;
  p->rect.left = left;
  Changed(lock);
  return 0;
}

int Runtime::GetPanelMenuBar(int panel) const {
  std::lock_guard lock(mutex_);
  const PanelState* p = FindPanel(panel);
  return p ? p->menuBar : UIE_BAD_PANEL;
}

int Runtime::SetActiveCtrl(int panel, int control) {
  return SetPanelAttribute(panel, PanelAttr::ActiveCtrl, control);
}

int Runtime::PrintPanel(int panel, bool showDialog) {
  std::unique_lock lock(mutex_);
  const PanelState* p = FindPanel(panel);
  if (!p) return UIE_BAD_PANEL;
  // The host gets a snapshot, so a dialog may stay open without holding the lock, and changes made
  // meanwhile do not show in the printout.
  const PanelState copy = *p;
  auto host = dialogs_;
  lock.unlock();
  return host->PrintPanel(copy, showDialog);
}

// ---- Event queue ---------------------------------------------------------

int Runtime::Enqueue(Event event) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  WakeLoop();
  return 0;
}

void Runtime::WakeLoop() {
  std::unique_lock lock(mutex_);
  auto loop = loop_;
  lock.unlock();
  loop->Wake();
}

int Runtime::PostDeferredCall(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    // The event is only a marker holding a place among the operator events. Marker and call are
    // pushed under one lock, so the nth Deferred event always matches the nth call even when
    // several threads post.
    Event e;
    e.target = Event::Target::Deferred;
    events_.push_back(e);
    deferredCalls_.push_back(std::move(call));
  }
  WakeLoop();
  return 0;
}

void Runtime::Dispatch(const Event& e) {
  if (e.target == Event::Target::Deferred) {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      // Taken out under the lock but run after it is released, so the call may use the Runtime and
      // post further calls.
      call = std::move(deferredCalls_.front());
      deferredCalls_.pop_front();
    }
    if (call) call();
    return;
  }
  // Only the callback's name is copied under the lock. The callback runs unlocked and may discard
  // the very panel the event came from.
  std::string name;
  {
    std::lock_guard lock(mutex_);
    switch (e.target) {
      case Event::Target::Control: {
        const ControlState* c = nullptr;
        if (FindControl(e.panel, e.control, c) < 0) return;  // discarded meanwhile
        name = c->callback;
        break;
      }
      case Event::Target::Panel: {
        const PanelState* p = FindPanel(e.panel);
        if (!p) return;
        name = p->callback;
        break;
      }
      case Event::Target::Menu: {
        const MenuBarState* bar = FindMenuBar(e.menuBar);
        if (!bar) return;
        name = MenuCallbackNameLocked(*bar, e.item);
        break;
      }
      case Event::Target::Deferred:
        return;
    }
  }
  // An element without a callback name simply consumes its event.
  if (name.empty()) return;
  switch (e.target) {
    case Event::Target::Control:
      if (auto fn = callbacks_.Control(name))
        fn(e.panel, e.control, e.event, nullptr, e.data1, e.data2);
      break;
    case Event::Target::Panel:
      if (auto fn = callbacks_.Panel(name)) fn(e.panel, e.event, nullptr, e.data1, e.data2);
      break;
    case Event::Target::Menu:
      if (auto fn = callbacks_.Menu(name)) fn(e.menuBar, e.item, nullptr, e.panel);
      break;
    case Event::Target::Deferred:
      break;
  }
}

std::optional<SteadyTime> Runtime::DispatchPending() {
  std::unique_lock lock(mutex_);
  // Off the UI thread nothing runs. A callback that comes back here, as through
  // ProcessSystemEvents, finds dispatching_ set and only gets the next deadline, so callbacks do
  // not nest.
  if (!OnUiThread() || dispatching_) return NextDeadlineLocked();
  dispatching_ = true;
  // Only what is queued now: callbacks that queue more leave it for the next
  // round, so a timer cannot starve operator events.
  QueueDueTimersLocked(std::chrono::steady_clock::now());
  // Counted after the due timers are queued, so they belong to this round. With three events
  // queued and the first callback posting another, three run and the fourth waits. A quit request
  // ends the round early and leaves the rest queued.
  std::size_t budget = events_.size();
  while (budget-- > 0 && !events_.empty() && !quitRequested_) {
    // Copied before the pop, because other threads may change the queue while the lock is released
    // for the callback.
    const Event e = events_.front();
    events_.pop_front();
    lock.unlock();
    Dispatch(e);
    lock.lock();
  }
  dispatching_ = false;
  // Work left over returns the current time, asking the loop to come back at once instead of
  // sleeping until the next timer.
  if (!events_.empty() && !quitRequested_) return std::chrono::steady_clock::now();
  return NextDeadlineLocked();
}

bool Runtime::QuitRequested() const {
  std::lock_guard lock(mutex_);
  return quitRequested_;
}

int Runtime::RunUserInterface() {
  std::unique_lock lock(mutex_);
  uiThread_ = std::this_thread::get_id();
  // Clears an earlier quit so that the loop can be run again; a quit requested before this point
  // has no effect on this run.
  quitRequested_ = false;
  auto loop = loop_;
  lock.unlock();
  loop->Run(*this);
  // Locked again because another thread may be writing quitCode_ through QuitUserInterface.
  lock.lock();
  return quitCode_;
}

void Runtime::QuitUserInterface(int code) {
  std::unique_lock lock(mutex_);
  // Flag and code are set before the driver is told, so a loop woken by Quit already sees
  // QuitRequested return true.
  quitRequested_ = true;
  quitCode_ = code;
  auto loop = loop_;
  lock.unlock();
  loop->Quit();
}

void Runtime::ProcessDrawEvents() {
  std::unique_lock lock(mutex_);
  auto loop = loop_;
  lock.unlock();
  if (OnUiThread()) loop->ProcessDraw();
}

void Runtime::ProcessSystemEvents() {
  if (OnUiThread()) DispatchPending();
}

}  // namespace uir
