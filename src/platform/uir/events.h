// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Event codes handed to callbacks, and the other small constants callers
// pass to the run-time. The numbers are those the application tests.

namespace uir {

inline constexpr int EVENT_NONE = 0;
inline constexpr int EVENT_COMMIT = 1;
inline constexpr int EVENT_VAL_CHANGED = 2;
inline constexpr int EVENT_LEFT_CLICK = 3;
inline constexpr int EVENT_RIGHT_CLICK = 5;
inline constexpr int EVENT_CLOSE = 11;
inline constexpr int EVENT_PANEL_SIZE = 12;
inline constexpr int EVENT_TIMER_TICK = 15;
inline constexpr int EVENT_DROPPED = 21;

// Buttons of GenericMessagePopup, also its answers.
inline constexpr int VAL_GENERIC_POPUP_NO_CTRL = 0;
inline constexpr int VAL_GENERIC_POPUP_BTN1 = 1;
inline constexpr int VAL_GENERIC_POPUP_BTN2 = 2;
inline constexpr int VAL_GENERIC_POPUP_BTN3 = 3;

// FileSelectPopup answers.
inline constexpr int VAL_NO_FILE_SELECTED = 0;
inline constexpr int VAL_EXISTING_FILE_SELECTED = 1;
inline constexpr int VAL_NEW_FILE_SELECTED = 2;

// DirSelectPopup answers.
inline constexpr int VAL_NO_DIRECTORY_SELECTED = 0;
inline constexpr int VAL_DIRECTORY_SELECTED = 1;

// DeleteGraphPlot: every plot, and when the graph is redrawn.
inline constexpr int ALL_PLOTS = -1;
enum class Redraw { Immediate, Delayed };

// RemovePopup: the top popup only, or every popup.
inline constexpr int REMOVE_TOP_POPUP = 0;
inline constexpr int REMOVE_ALL_POPUPS = 1;

// NewMenuItem: append at the end of the menu.
inline constexpr int MENU_APPEND = -1;

// Window states (panel attribute WindowState).
inline constexpr int VAL_NO_ZOOM = 0;
inline constexpr int VAL_MINIMIZE = 1;
inline constexpr int VAL_MAXIMIZE = 2;

// Floating modes (panel attribute Floating).
inline constexpr int VAL_FLOAT_NEVER = 0;
inline constexpr int VAL_FLOAT_APP_ACTIVE = 1;
inline constexpr int VAL_FLOAT_ALWAYS = 2;

}  // namespace uir
