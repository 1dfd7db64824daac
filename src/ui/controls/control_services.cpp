// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/control_services.h"

#include "module/bring_up.h"
#include "sweep/acquisition/acquisition_loop.h"
#include "trace/level_axis.h"

namespace orv {

// Fills both service slots with lambdas that hold no state; the bring-up is handed Maj_Graphe as
// its second argument, while InitSpan is simply forwarded.
ControlServices ProgramControlServices() {
  ControlServices services;
  services.Init_Controller = [](Context& ctx) { return Init_Controller(ctx, Maj_Graphe); };
  services.InitSpan = [](Context& ctx) { InitSpan(ctx); };
  return services;
}

}  // namespace orv
