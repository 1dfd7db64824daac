// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two items beyond the Part's menus: the waterfall window (Options) and
// the picture of the graph (File), and the waterfall's state between runs.

#include "state/context.h"

namespace orv {

// MAINMENU_OPTIONS_WATERFALL: opens the waterfall window, or closes it.
void MenuWaterfall(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

// Opens or closes the waterfall: state, check mark and the desktop's window.
// The desktop calls it with false when the operator closes the window.
void SetWaterfallOpen(Context& ctx, bool open);

// MAINMENU_FILE_SAVEIMAGE: asks for a file name (.png or .svg) and writes the
// picture through the desktop; a failure is shown with its reason.
void MenuImage(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

void BindViewMenus(Context& ctx);

// Start-up, once the settings file's place is known: the waterfall's state
// and history length, and its window opened again when it was open.
void LoadViewSettings(Context& ctx);
// Exit, when the settings are kept on exit.
void SaveViewSettings(Context& ctx);

}  // namespace orv
