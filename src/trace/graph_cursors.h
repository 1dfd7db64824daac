// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three graph cursors of the spectrum graph: cursor 1 always, the pair
// 2-3 while the cursors switch is on. A cursor follows the trace it sits on
// (live or memory) from sweep to sweep.

#include "state/context.h"

namespace orv {

// Callback of MAIN_GRAPH: right click opens the span popup; value changed
// starts a drag (drawing waits); commit places the cursor.
int Curseur(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
            int eventData2);

// Readouts of cursor k (1..3), or the differences of the pair for k = 0.
void ValCurseur(Context& ctx, int k);

// Hides the pair's trace indicators and empties its six readouts.
void ResetCurseur(Context& ctx);

// The cursors switch of the main panel changed to etat (0 or 1).
void SwitchCursorPair(Context& ctx, int etat);

// Cursor 2 and 3 and their readouts in their colours.
void Maj_Couleur_Curseurs(Context& ctx);

// After a sweep's traces are plotted: re-attach the placed cursors to the
// new plots and refresh their readouts.
void RefreshCursorsAfterPlot(Context& ctx);

}  // namespace orv
