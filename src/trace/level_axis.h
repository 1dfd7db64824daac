// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level axis of the spectrum graph and the memory trace's offset handle.

#include "state/context.h"

namespace orv {

// Sets the level axis from reference level, unit, scale and shift, and
// clears the graph; the next sweep draws again.
void Maj_Graphe(Context& ctx);

// Callback of MAIN_MEMOFFSET: where the handle was dropped sets Decadr.
int Decadrage(Context& ctx, int panel, int control, int event, void* callbackData, int eventData1,
              int eventData2);

}  // namespace orv
