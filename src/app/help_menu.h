#pragma once
// The Help menu: the user manual in the current language and the about box.

#include "state/context.h"

namespace orv {

// Menu callback of MAINMENU_HELP. The support page needs the maker's web
// address, which this build has no setting for: that item does nothing.
void MenuAide(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

}  // namespace orv
