// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Options menu of the main panel and the callbacks of the panels it
// opens (peak table, colours). Other procedures replay items by number (a
// frequency change turns the memory trace off, the settings file picks the
// language), so an item does the same whoever chooses it. UI thread only.

#include "state/context.h"

namespace orv {

// Menu callback of the MAINMENU_OPTIONS items; `panel` is the main panel.
// Items without an Options meaning do nothing.
void MenuOption(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

// PEAKS_COUNT: on commit, the number of peaks listed, the table's height
// and its visible rows.
int NbMax(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
          int eventData2);
// PEAKS panel: on window close, the table goes away.
int FinMax(Context& ctx, int panel, int event, void* callbackData, int eventData1, int eventData2);
// COLORS controls: colours and plot style as they change; COLORS_OK closes.
int ConfigTrace(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);

// Binds MenuOption, NbMax, FinMax and ConfigTrace under their resource names.
void BindOptions(Context& ctx);

}  // namespace orv
