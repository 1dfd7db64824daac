// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Attributes of panels, controls, graph cursors and menu items. Code names
// them with the enums; the raw run-time numbers that start-up and bring-up
// pass (see docs/uir-format.md) map onto the same enums.

#include <optional>

namespace uir {

enum class PanelAttr {
  Title,        // text
  Top,          // int, pixels
  Left,         // int, pixels
  Width,        // int, pixels
  Height,       // int, pixels
  WindowState,  // int: VAL_NO_ZOOM, VAL_MINIMIZE, VAL_MAXIMIZE
  Floating,     // int: VAL_FLOAT_NEVER, VAL_FLOAT_APP_ACTIVE, VAL_FLOAT_ALWAYS
  Sizable,      // int 0/1: the operator may resize the window (raw 625)
  Visible,      // int 0/1, read only: DisplayPanel / HidePanel change it
  ActiveCtrl,   // int, control number
};

enum class CtrlAttr {
  Dimmed,     // int 0/1
  Visible,    // int 0/1
  Top,        // int, pixels
  Left,       // int, pixels
  Width,      // int, pixels
  Height,     // int, pixels
  LabelText,  // text
  TextColor,  // int 0xRRGGBB
  Color,      // int 0xRRGGBB: body colour, e.g. of the drag handle (raw 550)
  OnColor,    // int 0xRRGGBB: LED colour for value 1 (raw 920)
  OffColor,   // int 0xRRGGBB: LED colour for value 0 (raw 921)
  MinValue,   // numeric limits, of the control's data type
  MaxValue,
  Increment,
  Precision,  // int, decimals shown
  MaxLength,  // int, characters of a string control
  // Timer controls.
  Interval,  // double, seconds
  Enabled,   // int 0/1
  // Drag handle: the lowest top the operator can drag it to (raw 2001).
  DragLimit,
  // Graph.
  NumCursors,     // int 0..kMaxGraphCursors
  XAxisGain,      // double: x label = offset + gain * x
  XAxisOffset,    // double
  XPrecision,     // int, decimals of the x labels
  XLabelVisible,  // int 0/1
  XDivisions,     // int, vertical grid divisions (raw 1098)
  YName,          // text, name of the left axis
  YPrecision,     // int, decimals of the y labels
};

enum class CursorAttr {
  Mode,        // int: CursorMode
  PointStyle,  // int: PointStyle
  Color,       // int 0xRRGGBB
};

enum class MenuAttr {
  Checked,   // int 0/1, items
  Dimmed,    // int 0/1, items and menus
  ItemName,  // text, items
  MenuName,  // text, menus
};

// Raw attribute numbers accepted by the int overloads of the attribute
// calls. Unknown numbers are refused with UIE_BAD_ATTRIBUTE.
inline constexpr int ATTR_RAW_SIZABLE = 625;
inline constexpr int ATTR_RAW_XDIVISIONS = 1098;
inline constexpr int ATTR_RAW_DRAG_LIMIT = 2001;
inline constexpr int ATTR_RAW_COLOR = 550;
inline constexpr int ATTR_RAW_ON_COLOR = 920;
inline constexpr int ATTR_RAW_OFF_COLOR = 921;

std::optional<PanelAttr> PanelAttrFromRaw(int raw);
std::optional<CtrlAttr> CtrlAttrFromRaw(int raw);

enum class CursorMode { FreeForm = 0, SnapToPoint = 1 };

// Plot styles are kept in the settings file as these numbers.
enum PlotStyle : int {
  VAL_THIN_LINE = 0,
  VAL_FAT_LINE = 1,
  VAL_THIN_STEP = 2,
  VAL_FAT_STEP = 3,
  VAL_CONNECTED_POINTS = 4,
  VAL_SCATTER = 5,
  VAL_VERTICAL_BAR = 6,
};

enum PointStyle : int {
  VAL_NO_POINT = 0,
  VAL_EMPTY_SQUARE = 1,
  VAL_SOLID_SQUARE = 2,
  VAL_ASTERISK = 3,
  VAL_SOLID_DIAMOND = 4,
  VAL_EMPTY_DIAMOND = 5,
  VAL_EMPTY_CIRCLE = 6,
  VAL_SOLID_CIRCLE = 7,
  VAL_CROSS = 8,
  VAL_BOLD_X = 9,
  VAL_SMALL_DOT = 10,
  VAL_SIMPLE_DOT = 11,
};

enum LineStyle : int { VAL_SOLID = 0, VAL_DASH = 1, VAL_DOT = 2 };

enum class Axis { X, Y };
enum class AxisScaling { Manual, Autoscale };

inline constexpr int kMaxGraphCursors = 10;

}  // namespace uir
