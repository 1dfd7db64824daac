// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callback names the panel resource file may use, and the functions the
// application binds to them.

#include "state/context.h"

namespace orv {

// Declares every callback name of the resource file and binds those the
// application implements; a declared name without a function does nothing
// when raised.
void BindCallbacks(Context& ctx);

// Raises a synthetic commit on a main-panel control through its bound
// callback, as start-up and stored settings do.
void ReplayCommit(Context& ctx, int control);

}  // namespace orv
