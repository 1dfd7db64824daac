// SPDX-License-Identifier: GPL-3.0-or-later
// The run/hold button and the cursor pair switch.

#include "platform/uir/runtime.h"
#include "trace/graph_cursors.h"
#include "ui/controls/control_branches.h"
#include "uir_constants.h"

namespace orv::controls {

void OnRunStop(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  in.settings.RunStop = 1 - in.settings.RunStop;
  // Quasi-peak points are paced by the timer: hold it while the sweep is held.
  if (in.flags.ScanEnCours > 10) {
    ctx.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled,
                            in.settings.RunStop == 0 ? 1 : 0);
  }
}

void OnCursors(Context& ctx, int panel) {
  int etat = 0;
  ctx.ui.GetCtrlVal(panel, MAIN_CURSORS, etat);
  SwitchCursorPair(ctx, etat);
}

}  // namespace orv::controls
