// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options menu items of the memory trace and the remote trace file. The
// Options menu callback passes these items on.

#include "state/context.h"

namespace orv {

// Memory trace off: title back, handle back at rest, offset 0.
void MemoryOff(Context& ctx);

// MAINMENU_OPTIONS_MEMREF, _MEMSPANREF or _MEMMAX: the memory trace and the
// reference both start from the trace on screen.
void MemorySelect(Context& ctx, int menuItem);

// MAINMENU_OPTIONS_REMOTE: remote trace file on or off.
void ToggleRemoteFile(Context& ctx);

}  // namespace orv
