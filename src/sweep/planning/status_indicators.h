// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main panel's status texts: whether the levels are calibrated and the
// averaging factor, and which memory trace is shown.

#include "state/context.h"

namespace orv {

// MAIN_UNCAL and MAIN_AVG from span, sweep time, bandwidths and averaging.
void MessageUncal(Context& ctx);
// MAIN_MEMMODE from the memory trace shown.
void MessageMEM(Context& ctx);

}  // namespace orv
