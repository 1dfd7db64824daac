// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box, also shown as the splash screen while the program starts.

#include "state/context.h"

namespace orv {

// Fills ABOUT (loaded in Panel[3]) with name, version and the date of the
// program file, and shows it as a modal popup.
void AfficheInfo(Context& ctx);

// ABOUT_OK closes the box; ABOUT_WEBLINK opens the home page.
int Presentation(Context& ctx, int panel, int control, int event, void* callbackData,
                 int eventData1, int eventData2);

}  // namespace orv
