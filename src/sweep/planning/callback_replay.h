// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replays an operator action through the callback the panel resource binds
// to a control or a menu item, the way the program re-applies a setting:
// the procedure behind it runs exactly as after the operator's own action.

namespace uir {
class Runtime;
}

namespace orv {

// Calls the control's bound callback with the event; returns its result, or 0
// when the control has no callback.
int CallCtrlCallback(uir::Runtime& ui, int panel, int control, int event, int eventData1 = 0,
                     int eventData2 = 0);

// Calls the menu item's bound callback as if the operator chose it on `panel`.
void CallMenuCallback(uir::Runtime& ui, int menuBar, int item, int panel);

}  // namespace orv
