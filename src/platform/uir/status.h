// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Result codes of run-time operations: 0 (or a handle, a count, a button
// number) on success, negative on failure, as callers test them.

namespace uir {

inline constexpr int UIE_NO_ERROR = 0;
inline constexpr int UIE_RESOURCE_FILE = -1;      // missing or damaged resource file
inline constexpr int UIE_NO_SUCH_RESOURCE = -2;   // resource number not in the file
inline constexpr int UIE_BAD_PANEL = -3;          // not a live panel handle
inline constexpr int UIE_BAD_CONTROL = -4;        // no such control on the panel
inline constexpr int UIE_BAD_ATTRIBUTE = -5;      // attribute not valid for this object
inline constexpr int UIE_BAD_VALUE_TYPE = -6;     // value of the wrong type
inline constexpr int UIE_BAD_INDEX = -7;          // list index or point index out of range
inline constexpr int UIE_VALUE_NOT_IN_LIST = -8;  // ring value that no entry has
inline constexpr int UIE_BAD_PLOT = -9;           // not a plot of this graph
inline constexpr int UIE_BAD_CURSOR = -10;        // cursor number outside 1..number of cursors
inline constexpr int UIE_BAD_MENUBAR = -11;       // not a live menu bar handle
inline constexpr int UIE_BAD_MENU_ITEM = -12;     // no such menu or item in the bar
inline constexpr int UIE_NOT_A_POPUP = -13;       // popup operation on a non-popup state
inline constexpr int UIE_BAD_POOL = -14;          // not a live thread pool handle
inline constexpr int UIE_BUSY = -15;              // pool already runs its one function
inline constexpr int UIE_BLOCKED_BY_POPUP = -16;  // operator event on a panel under a modal popup
inline constexpr int UIE_FILE = -17;              // file missing or not accessible
inline constexpr int UIE_BAD_RANGE = -18;         // minimum not below maximum
inline constexpr int UIE_UNKNOWN_CALLBACK = -19;  // callback name not declared for menus
inline constexpr int UIE_NOT_OPERABLE = -20;      // indicator or dimmed control, dimmed item

}  // namespace uir
