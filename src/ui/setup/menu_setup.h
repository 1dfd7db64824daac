// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Setup menu of the main panel and the popup that shifts the top of the
// 50 dB scale. Loading a configuration replays these items by number, so an
// item gives the same result whoever chooses it. UI thread only.

#include "state/context.h"

namespace orv {

// Menu callback of the MAINMENU_SETUP items; `panel` is the main panel.
// Items without a Setup meaning do nothing.
void MenuSetup(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

// SCALEREF_SHIFT: on commit, the shift becomes the axis top's offset.
int MoveRef(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
            int eventData2);
// SCALEREF_OK: on commit, applies the shift once more and closes the popup.
int ConfigRef(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
              int eventData2);

// Binds MenuSetup, MoveRef and ConfigRef under their resource names.
void BindMenuSetup(Context& ctx);

}  // namespace orv
