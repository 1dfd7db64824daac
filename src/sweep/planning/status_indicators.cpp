// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/status_indicators.h"

#include "platform/uir/runtime.h"
#include "sweep/planning/status_texts.h"
#include "sweep/planning/uncal_rules.h"
#include "uir_constants.h"

namespace orv {

// Both texts are written on each call, empty ones included, so an indicator that no longer applies
// is blanked.
void MessageUncal(Context& ctx) {
  const Settings& s = ctx.in.settings;
  const int panel = ctx.in.app.Panel[MAIN];
  const bool uncal = IsUncalibrated({s.Span, s.Sweep, s.FiltreA, s.FiltreV});
  ctx.ui.SetCtrlVal(panel, MAIN_UNCAL, UncalText(uncal));
  ctx.ui.SetCtrlVal(panel, MAIN_AVG, AverageText(s.CoefMoy));
}

void MessageMEM(Context& ctx) {
  const Settings& s = ctx.in.settings;
  // With plotM at zero the text is empty whatever typMem holds, and this write removes the name
  // shown before.
  ctx.ui.SetCtrlVal(ctx.in.app.Panel[MAIN], MAIN_MEMMODE, MemoryModeText(s.plotM, s.typMem));
}

}  // namespace orv
