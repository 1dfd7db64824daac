// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Help menu: the user manual in the current language, the support page
// and the about box.

#include "state/context.h"

namespace orv {

// Menu callback of MAINMENU_HELP: the manual of the current language, the
// support page (web-address settings of the Application group) and the
// about box.
void MenuAide(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

}  // namespace orv
