// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callback behind the measurement controls of the main panel: it keeps
// the three frequencies consistent with the span, enforces the limits of the
// span and of the detection mode, turns ring choices into control-word bits
// for the module, re-plans the sweep and makes sure the acquisition runs.

#include "state/context.h"
#include "ui/controls/control_services.h"

namespace orv {

// Acts on the commit event only; returns 0 always. UI thread only.
int Controle(Context& ctx, const ControlServices& services, int panel, int control, int event,
             void* callbackData, int eventData1, int eventData2);

// Binds Controle under its resource name in the run-time's callback registry.
void BindControle(Context& ctx, ControlServices services);

}  // namespace orv
