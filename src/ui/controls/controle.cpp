// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/controle.h"

#include "platform/uir/runtime.h"
#include "ui/controls/control_branches.h"
#include "uir_constants.h"

namespace orv {

int Controle(Context& ctx, const ControlServices& services, int panel, int control, int event,
             void* /*callbackData*/, int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  // Without a module nothing is applied; the next commit tries the link again.
  if (services.Init_Controller(ctx) == 0) return 0;

  switch (control) {
    case MAIN_CENTER:
      controls::OnCenter(ctx, panel);
      break;
    case MAIN_START:
      controls::OnStart(ctx, panel);
      break;
    case MAIN_STOP:
      controls::OnStop(ctx, panel);
      break;
    case MAIN_SPAN:
      controls::OnSpan(ctx, panel);
      break;
    case MAIN_SWEEP:
      controls::OnSweep(ctx, panel);
      break;
    case MAIN_RBW:
      controls::OnRbw(ctx, panel);
      break;
    case MAIN_VBW:
      controls::OnVbw(ctx, panel);
      break;
    case MAIN_REFLEVEL:
      controls::OnRefLevel(ctx, panel);
      break;
    case MAIN_RUNSTOP:
      controls::OnRunStop(ctx, panel);
      break;
    case MAIN_CURSORS:
      controls::OnCursors(ctx, panel);
      break;
    default:
      break;
  }

  // The re-plan inside a branch commits MAIN_RBW again; when that inner call
  // started the acquisition, the mode is no longer 0 here.
  if (ctx.in.flags.ScanEnCours == 0) services.InitSpan(ctx);
  return 0;
}

void BindControle(Context& ctx, ControlServices services) {
  ctx.ui.Callbacks().Bind("Controle", uir::CtrlCallback([&ctx, services = std::move(services)](
                                                            int panel, int control, int event,
                                                            void* data, int d1, int d2) {
                            return Controle(ctx, services, panel, control, event, data, d1, d2);
                          }));
}

}  // namespace orv
