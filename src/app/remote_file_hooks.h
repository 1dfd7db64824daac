// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote control's file and picture commands, done as the File menu does
// them once the operator has chosen a name.

#include "remote/instrument/remote_hooks.h"
#include "state/context.h"

namespace orv {

// Configuration and span files through the files layer; the picture through
// the desktop's image writer unless `hooks` already has one.
void AddFileHooks(Context& ctx, remote::RemoteHooks& hooks);

}  // namespace orv
