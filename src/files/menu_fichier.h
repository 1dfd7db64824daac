// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The File menu of the main panel: span and configuration files, the default
// configuration, printing, quitting, and the recent-file items. UI thread
// only.

#include <string_view>

#include "state/context.h"

namespace orv::files {

// Menu callback of the MAINMENU_FILE items and of the recent-file items.
void MenuFichier(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

// Loads a span file as the memory trace and names it in the window title;
// a file that cannot be read is reported and changes nothing.
void LectureFichierSpn(Context& ctx, std::string_view path);

// Binds MenuFichier under its resource name.
void BindMenuFichier(Context& ctx);

}  // namespace orv::files
