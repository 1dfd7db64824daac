// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's own events: the quit confirmation and the layout that
// follows a resize.

#include "state/context.h"

namespace orv {

// Panel callback of MAIN: window close (11) and panel resized (12).
int PanelScan(Context& ctx, int panel, int event, void* callbackData, int eventData1,
              int eventData2);

// Stops the acquisition thread and leaves the event loop: the flags release
// every wait of the thread before the pool discard waits for it.
void StopAcquisitionAndQuit(Context& ctx);

}  // namespace orv
