// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface run-time: panels, controls, graph, menus, popups,
// timers, event loop, thread pools and time, as one object.
//
// Every operation may be called from any thread; the model changes under one
// lock. Callbacks (operator events, timer ticks, popup menu choices) run only
// on the UI thread, one at a time: the thread that created the Runtime, or
// the one that calls RunUserInterface. Nothing a non-UI thread calls waits
// for the UI thread; popups (MessagePopup, GenericMessagePopup, the
// selection popups, RunPopupMenu, PrintPanel) belong on the UI thread.
//
// Operations return 0 (or a handle, index, count, button) on success and a
// negative UIE_ code on failure, as the application tests them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/uir/attributes.h"
#include "platform/uir/callback_registry.h"
#include "platform/uir/dialog_host.h"
#include "platform/uir/events.h"
#include "platform/uir/loop_driver.h"
#include "platform/uir/model.h"
#include "platform/uir/status.h"

namespace uir {

class ThreadPool;
struct ResourceFile;

// How an operator's cursor drag goes on: still moving, or let go.
enum class CursorMotion { Dragging, Released };

class Runtime : private LoopHost {
 public:
  Runtime();
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- Wiring --------------------------------------------------------------
  CallbackRegistry& Callbacks() { return callbacks_; }
  // Defaults: NonInteractiveDialogHost on stderr, HeadlessLoop.
  void SetDialogHost(std::shared_ptr<DialogHost> host);
  void SetLoopDriver(std::shared_ptr<LoopDriver> driver);
  // Called after every model change, on the thread that made it, without
  // the lock held. A view coalesces these and repaints on its own thread.
  void SetChangeListener(std::function<void()> listener);
  // Runs f(const Model&) under the lock: a consistent view of the model.
  // f must not call the Runtime (the lock is not recursive).
  template <class F>
  auto Read(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(static_cast<const Model&>(model_));
  }
  // Directory that relative resource file names resolve against
  // (GetProjectDir); default: the executable's directory.
  void SetProjectDir(std::filesystem::path dir);
  std::filesystem::path GetProjectDir() const;
  // Message of the last failed LoadPanel / LoadMenuBar: file and fault.
  std::string LastLoadError() const;
  // True on the UI thread.
  bool OnUiThread() const;

  // ---- Panels --------------------------------------------------------------
  int LoadPanel(int parentPanel, const std::string& file, int resource);
  int DisplayPanel(int panel);
  int HidePanel(int panel);
  int DiscardPanel(int panel);  // also its child panels and menu bar
  int InstallPopup(int panel);  // shows it modal, over every other panel
  int RemovePopup(int all);     // REMOVE_TOP_POPUP or REMOVE_ALL_POPUPS; hides them
  int SetPanelAttribute(int panel, PanelAttr attr, const Value& value);
  int SetPanelAttribute(int panel, int rawAttr, const Value& value);
  int GetPanelAttribute(int panel, PanelAttr attr, int& out) const;
  int GetPanelAttribute(int panel, PanelAttr attr, std::string& out) const;
  int SetPanelPos(int panel, int top, int left);
  int GetPanelMenuBar(int panel) const;  // menu bar handle, 0 none
  int SetActiveCtrl(int panel, int control);
  int PrintPanel(int panel, bool showDialog);

  // ---- Controls ------------------------------------------------------------
  // Numbers convert between int and double controls; text needs a text
  // control. A ring takes the entry whose value matches.
  int SetCtrlVal(int panel, int control, int value);
  int SetCtrlVal(int panel, int control, double value);
  int SetCtrlVal(int panel, int control, std::string_view text);
  int SetCtrlVal(int panel, int control, const char* text) {
    return SetCtrlVal(panel, control, std::string_view(text));
  }
  int GetCtrlVal(int panel, int control, int& out) const;
  int GetCtrlVal(int panel, int control, double& out) const;
  int GetCtrlVal(int panel, int control, std::string& out) const;

  int GetCtrlIndex(int panel, int control, int& index) const;
  int SetCtrlIndex(int panel, int control, int index);
  int GetLabelFromIndex(int panel, int control, int index, std::string& label) const;
  int GetValueFromIndex(int panel, int control, int index, int& value) const;
  int GetValueFromIndex(int panel, int control, int index, double& value) const;
  int GetIndexFromValue(int panel, int control, int& index, const Value& value) const;
  int GetNumListItems(int panel, int control, int& count) const;
  int InsertListItem(int panel, int control, int index, std::string label, const Value& value);
  int DeleteListItem(int panel, int control, int index, int count);
  int ReplaceListItem(int panel, int control, int index, std::string label, const Value& value);

  int SetCtrlAttribute(int panel, int control, CtrlAttr attr, const Value& value);
  int SetCtrlAttribute(int panel, int control, int rawAttr, const Value& value);
  int GetCtrlAttribute(int panel, int control, CtrlAttr attr, int& out) const;
  int GetCtrlAttribute(int panel, int control, CtrlAttr attr, double& out) const;
  int GetCtrlAttribute(int panel, int control, CtrlAttr attr, std::string& out) const;
  // `value` as a numeric control keeps it: within its limits when it has
  // any (the range rule of the operator's input); unchanged otherwise.
  double WithinLimits(int panel, int control, double value) const;
  // Restarts the interval of one timer control, or of every timer of the
  // panel with control 0.
  int ResetTimer(int panel, int control);

  // ---- Graph ---------------------------------------------------------------
  // Plot functions return the new plot handle (> 0).
  int PlotY(int panel, int control, std::span<const double> y, int plotStyle, int pointStyle,
            int lineStyle, int pointFrequency, int color);
  int PlotPoint(int panel, int control, double x, double y, int pointStyle, int color);
  int PlotLine(int panel, int control, double x1, double y1, double x2, double y2, int color);
  int DeleteGraphPlot(int panel, int control, int plotHandle, Redraw redraw);
  int SetAxisScalingMode(int panel, int control, Axis axis, AxisScaling mode, double min,
                         double max);
  int GetAxisScalingMode(int panel, int control, Axis axis, AxisScaling& mode, double& min,
                         double& max) const;
  // Cursor numbers count from 1. With snap-to-point the cursor lands on the
  // nearest point of the graph's plots (distance measured in fractions of
  // the axis ranges, as on screen).
  int SetGraphCursor(int panel, int control, int cursor, double x, double y);
  int GetGraphCursor(int panel, int control, int cursor, double& x, double& y) const;
  int SetGraphCursorIndex(int panel, int control, int cursor, int plotHandle, int pointIndex);
  int GetGraphCursorIndex(int panel, int control, int cursor, int& plotHandle,
                          int& pointIndex) const;
  int SetActiveGraphCursor(int panel, int control, int cursor);
  int GetActiveGraphCursor(int panel, int control, int& cursor) const;
  int SetCursorAttribute(int panel, int control, int cursor, CursorAttr attr, int value);
  int GetCursorAttribute(int panel, int control, int cursor, CursorAttr attr, int& out) const;

  // ---- Menus ---------------------------------------------------------------
  int LoadMenuBar(int panel, const std::string& file, int resource);  // panel 0: alone
  int DiscardMenuBar(int menuBar);
  int SetMenuBarAttribute(int menuBar, int item, MenuAttr attr, const Value& value);
  int GetMenuBarAttribute(int menuBar, int item, MenuAttr attr, int& out) const;
  int GetMenuBarAttribute(int menuBar, int item, MenuAttr attr, std::string& out) const;
  // New item in menu (or submenu) `menu`, before item `before` or at the end
  // with MENU_APPEND; `callback` is a declared menu callback name or empty.
  // Returns the new item number.
  int NewMenuItem(int menuBar, int menu, std::string label, int before,
                  const std::string& callback);
  int DiscardMenuItem(int menuBar, int item);
  // Shows menu `menu` of the bar at (top, left) of `panel` and waits for the
  // operator (DialogHost). The chosen item's callback is queued with `panel`
  // and runs on the UI thread once the current callback has returned.
  // Returns the item number, 0 when dismissed.
  int RunPopupMenu(int menuBar, int menu, int panel, int top, int left);

  // ---- Popups --------------------------------------------------------------
  int MessagePopup(const std::string& title, const std::string& message);
  // Returns the button pressed (1..3).
  int GenericMessagePopup(const GenericPopupRequest& request);
  int GenericMessagePopup(const std::string& title, const std::string& message,
                          const std::string& button1, const std::string& button2,
                          const std::string& button3, int activeButton, int enterButton,
                          int escapeButton);
  // Returns VAL_NO_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED or
  // VAL_NEW_FILE_SELECTED; path is set when a file was chosen.
  int FileSelectPopup(const FileSelectRequest& request, std::string& path);
  // Returns VAL_DIRECTORY_SELECTED (path set) or VAL_NO_DIRECTORY_SELECTED.
  int DirSelectPopup(const DirSelectRequest& request, std::string& path);
  void SetWaitCursor(bool on);

  // ---- Event loop ----------------------------------------------------------
  // Runs callbacks until QuitUserInterface; returns the code given there.
  int RunUserInterface();
  void QuitUserInterface(int code);
  void ProcessDrawEvents();
  // On the UI thread: runs the callbacks of queued events and due timers
  // now. Elsewhere: does nothing.
  void ProcessSystemEvents();
  // From any thread: `call` runs on the UI thread with the queued events.
  int PostDeferredCall(std::function<void()> call);

  // ---- Operator input (from a view or a test; any thread) -----------------
  // Events queue up and their callbacks run on the UI thread. A panel under
  // a modal popup refuses operator input (UIE_BLOCKED_BY_POPUP).
  int PostControlEvent(int panel, int control, int event, int eventData1, int eventData2);
  int PostPanelEvent(int panel, int event, int eventData1, int eventData2);
  int PostMenuEvent(int menuBar, int item);
  // The operator changed a value: EVENT_VAL_CHANGED, then EVENT_COMMIT.
  int OperatorSetValue(int panel, int control, const Value& value);
  int OperatorSetIndex(int panel, int control, int index);
  // Left click: EVENT_LEFT_CLICK; a command button then commits, a toggle
  // flips its value (EVENT_VAL_CHANGED, EVENT_COMMIT).
  int OperatorClick(int panel, int control);
  // Right click at panel coordinates: EVENT_RIGHT_CLICK(top, left).
  int OperatorRightClick(int panel, int control, int top, int left);
  // Cursor dragged to (x, y) in data coordinates; the cursor becomes the
  // active one and snaps as its mode says. Dragging: EVENT_VAL_CHANGED;
  // Released: EVENT_COMMIT.
  int OperatorMoveCursor(int panel, int control, int cursor, double x, double y,
                         CursorMotion motion);
  // A drag handle let go at a new top (kept within its drag limit):
  // EVENT_DROPPED.
  int OperatorDropControl(int panel, int control, int top);
  int OperatorResizePanel(int panel, int width, int height);  // EVENT_PANEL_SIZE(w, h)
  int OperatorMovePanel(int panel, int top, int left);        // no event
  int OperatorSetWindowState(int panel, int state);           // no event
  int OperatorClosePanel(int panel);                          // EVENT_CLOSE
  int OperatorChooseMenuItem(int menuBar, int item);          // the item's callback

  // ---- Thread pools --------------------------------------------------------
  // One worker thread per pool whatever maxThreads says.
  int CmtNewThreadPool(int maxThreads, int& poolHandle);
  int CmtScheduleThreadPoolFunction(int poolHandle, std::function<int()> fn);
  // Accepted for a live pool; the one-thread pool has no setting it changes.
  int CmtSetThreadPoolAttribute(int poolHandle, int attribute, int value);
  // Waits until the scheduled functions have returned, then ends the pool.
  int CmtDiscardThreadPool(int poolHandle);

  // ---- Time ----------------------------------------------------------------
  void SetSleeper(std::function<void(double seconds)> sleeper);
  // Desktop helper behind OpenDocument; default: OpenWithDesktop.
  void SetDocumentOpener(std::function<bool(const std::string& target)> opener);
  // Opens a document or a web address in the desktop's default application.
  bool OpenDocument(const std::string& target);
  void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock);
  void Delay(double seconds);
  double Timer() const;  // seconds since the run-time was created
  void GetSystemDate(int& month, int& day, int& year) const;
  void GetSystemTime(int& hours, int& minutes, int& seconds) const;

 private:
  // A queued operator event or menu choice, delivered on the UI thread.
  struct Event {
    enum class Target { Control, Panel, Menu, Deferred } target = Target::Control;
    int panel = 0;  // menu: the panel the bar belongs to
    int control = 0;
    int menuBar = 0;
    int item = 0;
    int event = 0;
    int data1 = 0;
    int data2 = 0;
  };
  struct TimerKey {
    int panel;
    int control;
    auto operator<=>(const TimerKey&) const = default;
  };

  std::optional<SteadyTime> DispatchPending() override;
  bool QuitRequested() const override;

  // Lookups under the lock; null when missing.
  PanelState* FindPanel(int panel);
  const PanelState* FindPanel(int panel) const;
  int FindControl(int panel, int control, ControlState*& out);
  int FindControl(int panel, int control, const ControlState*& out) const;
  int FindGraph(int panel, int control, GraphState*& out);
  int FindGraph(int panel, int control, const GraphState*& out) const;
  MenuBarState* FindMenuBar(int menuBar);
  const MenuBarState* FindMenuBar(int menuBar) const;

  int ReadResource(const std::string& file, ResourceFile& out);
  // Gives the plot its handle and adds it over the graph's others.
  int AddPlot(int panel, int control, Plot plot);
  int AddMenuBarLocked(const MenuBarState& definition, int panel);
  void ArmTimersLocked(int panel);
  void ArmTimerLocked(int panel, const ControlState& timer);
  void QueueDueTimersLocked(SteadyTime now);
  std::optional<SteadyTime> NextDeadlineLocked() const;
  std::string MenuCallbackNameLocked(const MenuBarState& bar, int item) const;
  bool MenuItemExistsLocked(const MenuBarState& bar, int item) const;
  bool MenuItemDimmedLocked(const MenuBarState& bar, int item) const;
  int SetValueLocked(ControlState& control, const Value& value);
  int SetCtrlValue(int panel, int control, const Value& value);
  // Tells the loop that events or timer deadlines changed. Not under mutex_.
  void WakeLoop();
  int OperatorValueLocked(int panel, int control, ControlState*& out);
  int PlaceCursorLocked(GraphState& graph, int cursor, double x, double y);
  void DropPanelLocked(int panel);
  bool AcceptsOperatorInputLocked(int panel) const;
  int Enqueue(Event event);
  void Dispatch(const Event& event);
  // Advances the revision, unlocks and tells the listener.
  // Notify::No for changes shown only with the next notified one.
  enum class Notify { Yes, No };
  void Changed(std::unique_lock<std::mutex>& lock, Notify notify = Notify::Yes);

  CallbackRegistry callbacks_;
  mutable std::mutex mutex_;
  Model model_;
  int nextPanelHandle_ = 1;
  int nextMenuBarHandle_ = 1;
  std::string lastLoadError_;
  std::filesystem::path projectDir_;
  std::deque<Event> events_;
  // The calls of the queued Target::Deferred events, in the same order.
  std::deque<std::function<void()>> deferredCalls_;
  std::map<TimerKey, SteadyTime> timerDeadlines_;
  std::function<void()> changeListener_;
  std::shared_ptr<DialogHost> dialogs_;
  std::shared_ptr<LoopDriver> loop_;
  std::atomic<std::thread::id> uiThread_;
  bool quitRequested_ = false;
  int quitCode_ = 0;
  bool dispatching_ = false;
  std::mutex poolsMutex_;  // separate: discarding a pool waits without mutex_
  std::map<int, std::unique_ptr<ThreadPool>> pools_;
  int nextPoolHandle_ = 1;
  std::function<void(double)> sleeper_;
  std::function<bool(const std::string&)> documentOpener_;
  std::function<std::chrono::system_clock::time_point()> wallClock_;
  SteadyTime start_;
};

}  // namespace uir
