// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graph's span popup: a right click offers the eleven spans, the one
// shown ticked; a choice zooms around cursor 1.

#include "state/context.h"

namespace orv {

// Callback of the popup's items: new span, centred on cursor 1's frequency,
// with cursor 1 on the middle point of the new plan.
void ModifSpan(Context& ctx, int menuBar, int menuItem, void* callbackData, int panel);

namespace trace {

// Ticks the item of the span MAIN_SPAN shows and runs the popup at
// (top, left) of panel. On the UI thread only.
void RunSpanPopup(Context& ctx, int panel, int top, int left);

}  // namespace trace
}  // namespace orv
