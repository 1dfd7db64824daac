// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time's state as plain data. A view reads it through
// Runtime::Read (under the run-time's lock) and repaints from it; nothing
// here is changed except by Runtime.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/uir/attributes.h"

namespace uir {

// A control value or attribute value: int, double or text (UTF-8).
using Value = std::variant<int, double, std::string>;

enum class DataType { None, Int, Double, String };

enum class CtrlKind {
  Numeric,       // int or double; `indicator` for read-only readouts
  ColorNumeric,  // int 0xRRGGBB chosen by the operator
  Ring,          // list of labelled values; value = the current entry's value
  Toggle,        // int 0/1 button
  CommandButton,
  String,       // editable text
  TextMessage,  // text shown, not edited
  Decoration,   // frame or bar, no value
  Picture,      // clickable image or label, no value
  Led,          // int 0/1 shown in OffColor / OnColor
  Slide,        // int or double on a bar (progress)
  DragHandle,   // moved vertically by the operator; EVENT_DROPPED when let go
  Graph,
  Timer,  // invisible; EVENT_TIMER_TICK every Interval seconds while Enabled
};

struct Rect {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

struct RingEntry {
  std::string label;
  Value value;
};

struct Plot {
  enum class Kind { Y, Point, Line };
  int handle = 0;
  Kind kind = Kind::Y;
  // Kind::Y: y[i] drawn at x = i. Shared so that snapshots stay cheap.
  std::shared_ptr<const std::vector<double>> y;
  // Kind::Point: (x1, y1). Kind::Line: from (x1, y1) to (x2, y2).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int color = 0;
  int plotStyle = VAL_THIN_LINE;
  int pointStyle = VAL_NO_POINT;
  int lineStyle = VAL_SOLID;
  int pointFrequency = 1;
};

struct GraphCursor {
  double x = 0;
  double y = 0;
  int plotHandle = -1;  // plot it sits on, -1 none
  int pointIndex = -1;  // point of that plot, -1 none
  CursorMode mode = CursorMode::SnapToPoint;
  int pointStyle = VAL_EMPTY_SQUARE;
  int color = 0xFFFF00;
};

struct AxisState {
  AxisScaling scaling = AxisScaling::Autoscale;
  double min = 0;  // data coordinates; kept current also in autoscale
  double max = 1;
  double gain = 1;  // label = offset + gain * data coordinate
  double offset = 0;
  int precision = 1;
  bool labelsVisible = true;
  int divisions = 10;
  std::string name;
};

struct GraphState {
  std::vector<Plot> plots;  // drawing order: later plots over earlier ones
  int nextPlotHandle = 1;
  std::vector<GraphCursor> cursors;  // cursor k is cursors[k - 1]
  int activeCursor = 1;
  AxisState x;
  AxisState y;
};

struct TimerState {
  double interval = 1.0;  // seconds
  bool enabled = true;
};

struct ControlState {
  int id = 0;
  std::string constName;  // e.g. "MAIN_GRAPH"
  CtrlKind kind = CtrlKind::Decoration;
  DataType type = DataType::None;
  bool indicator = false;
  std::string label;
  Rect rect;
  std::string callback;  // name in the CallbackRegistry, empty for none
  Value value;
  std::vector<RingEntry> entries;  // rings
  int currentIndex = -1;           // rings: entry shown, -1 when empty
  bool visible = true;
  bool dimmed = false;
  int textColor = 0x000000;
  int color = 0xC0C0C0;
  int onColor = 0x00FF00;
  int offColor = 0x808080;
  double minValue = 0;
  double maxValue = 0;
  bool hasLimits = false;
  double increment = 1;
  int precision = 2;
  int maxLength = 0;  // string controls; 0 = no limit
  int dragLimit = 0;  // drag handles: lowest top reachable, 0 = none
  TimerState timer;
  GraphState graph;
};

struct PanelState {
  int handle = 0;
  int resource = 0;
  int parent = 0;  // panel handle, 0 = top level
  std::string constName;
  std::string title;
  Rect rect;
  bool visible = false;
  bool sizable = false;
  int windowState = 0;
  int floating = 0;
  int activeCtrl = 0;
  std::string callback;  // panel callback name
  int menuBar = 0;       // menu bar handle, 0 = none
  int closeCtrl = 0;     // control that Escape or Return work, 0 = none
  std::map<int, ControlState> controls;
};

struct MenuNode {
  enum class Kind { Menu, Item, Separator };
  int id = 0;
  Kind kind = Kind::Item;
  std::string constName;
  std::string label;  // "__" marks the accelerator letter
  std::string callback;
  bool checked = false;
  bool dimmed = false;
  int submenuId = 0;               // items opening a submenu: the submenu's number
  std::vector<MenuNode> children;  // menu entries, or the submenu's entries
};

struct MenuBarState {
  int handle = 0;
  int resource = 0;
  int panel = 0;  // panel handle it belongs to, 0 = loaded alone
  std::string constName;
  std::vector<MenuNode> menus;
  int nextItemId = 0;  // number NewMenuItem gives next
};

struct Model {
  std::map<int, PanelState> panels;      // by panel handle
  std::map<int, MenuBarState> menuBars;  // by menu bar handle
  std::vector<int> popups;               // modal popup panels, top last
  bool waitCursor = false;
  std::uint64_t revision = 0;  // advanced by every change
};

}  // namespace uir
