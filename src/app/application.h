// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's whole life on the UI thread: splash, panels, module
// bring-up, event loop, saves and release.

#include <string>

#include "app/remote_menu.h"
#include "state/context.h"

namespace orv {

inline constexpr const char* kResourceFile = "orv7300.uir";

// Runs start-up, the event loop and shutdown. Returns 0 after a normal quit
// or after a module that could not be brought up, and the run-time's
// negative code when a panel cannot be loaded (the reason is on stderr).
// Remote control is offered in the Options menu and, with `remote.onAtStart`,
// switched on once the module is up.
int RunApplication(Context& ctx, const RemoteOptions& remote = {});

}  // namespace orv
