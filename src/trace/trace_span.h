// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One completed sweep, from readings to screen and remote file.

#include "state/context.h"

namespace orv {

// Called by the acquisition thread after each completed transfer with
// n = NbFreq. The first call after a new plan only clears the graph and the
// trace. Waits while the operator drags a cursor, but never past quitting
// (ScanEnCours 0), and never for the UI thread to answer.
void TraceSpan(Context& ctx, int n);

}  // namespace orv
