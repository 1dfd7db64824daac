// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One procedure per Options menu item that this folder serves, called by
// MenuOption. `menuBar` is the main panel's menu bar. UI thread only.

#include "state/context.h"

namespace orv::options {

// Panels are loaded on demand from the program's panel file.
inline constexpr const char* kPanelFile = "orv7300.uir";

// Opens the peak table unless it is already open.
void OpenPeakTable(Context& ctx);

// Shows the export panel with its labels, the working directory and the
// proposed name of the next sheet.
void OpenExportPanel(Context& ctx);

// Opens the colours popup over `mainPanel`.
void OpenColors(Context& ctx, int mainPanel);

// MAINMENU_OPTIONS_FRENCH ... _ITALIAN: the language and the menu bar's labels.
void ChooseLanguage(Context& ctx, int menuBar, int menuItem);

// MAINMENU_OPTIONS_STARTDEFAULT or _STARTLAST: configuration loaded at start-up.
void ChooseStartup(Context& ctx, int menuBar, int menuItem);

// MAINMENU_OPTIONS_SAVEONEXIT: its check mark alone is the setting.
void ToggleSaveOnExit(Context& ctx, int menuBar);

}  // namespace orv::options
