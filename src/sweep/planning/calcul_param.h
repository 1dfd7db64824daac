// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a new sweep plan in force: the plan itself, the frequency controls'
// step and decimals, the graph's frequency axis, the module writes that a
// change of acquisition mode needs, and the bandwidth check against the plan.

#include "state/context.h"
#include "sweep/planning/plan_table.h"

namespace orv {

// spanIndex: entry of the span control, or kKeepSteps when only the
// frequencies changed. UI thread only.
void CalculParam(Context& ctx, int spanIndex);

}  // namespace orv
