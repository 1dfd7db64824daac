// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One procedure per main-panel control, called by Controle on a commit once
// the module is up.

#include "state/context.h"

namespace orv::controls {

void OnCenter(Context& ctx, int panel);
void OnStart(Context& ctx, int panel);
void OnStop(Context& ctx, int panel);
void OnSpan(Context& ctx, int panel);
void OnSweep(Context& ctx, int panel);

void OnRbw(Context& ctx, int panel);
void OnVbw(Context& ctx, int panel);
void OnRefLevel(Context& ctx, int panel);

void OnRunStop(Context& ctx, int panel);
void OnCursors(Context& ctx, int panel);

}  // namespace orv::controls
