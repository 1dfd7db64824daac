// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The acquisition thread: sweep after sweep in the mode the plan chose,
// each completed one handed to the trace computation, held while the
// operator has stopped the measurement, ended by quitting.

#include "state/context.h"

namespace orv {

// Starts the acquisition thread in stepped mode.
void InitSpan(Context& ctx);

// The thread's body; returns 0 once ScanEnCours is 0.
int RunScan(Context& ctx);

}  // namespace orv
