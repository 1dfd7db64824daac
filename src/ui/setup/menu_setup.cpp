// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/menu_setup.h"

#include "platform/uir/runtime.h"
#include "ui/setup/setup_items.h"
#include "uir_constants.h"

namespace orv {

namespace {

// Turns a chosen Setup menu item into a call of the procedure that carries it out, and connects
// the menu and shift-popup callbacks to the user interface. The dispatcher keeps no state of its
// own: it reduces the item to a small argument, such as a mode, a unit or a direction, and the
// called procedure works on the settings and controls through ctx.
constexpr int kBack = -1;
constexpr int kNext = +1;

}  // namespace

void MenuSetup(Context& ctx, int menuBar, int menuItem, void* /*callbackData*/, int panel) {
  using namespace setup;
  switch (menuItem) {
    case MAINMENU_SETUP_RUNSTOP:
      ToggleRunStop(ctx, panel);
      break;
    case MAINMENU_SETUP_PEAK:
      ChoosePeak(ctx, menuBar, panel);
      break;
    case MAINMENU_SETUP_QPEAK:
      ChooseQuasiPeak(ctx, menuBar, panel);
      break;
    case MAINMENU_SETUP_CONTINUOUS:
      ChooseSweepMode(ctx, menuBar, panel, 0);
      break;
    case MAINMENU_SETUP_SINGLE:
      ChooseSweepMode(ctx, menuBar, panel, 1);
      break;
    case MAINMENU_SETUP_DBM:
      ChooseUnit(ctx, menuBar, panel, 0);
      break;
    case MAINMENU_SETUP_DBUV:
      ChooseUnit(ctx, menuBar, panel, 1);
      break;
    case MAINMENU_SETUP_SCALE10:
      ChooseScale(ctx, menuBar, panel, 0);
      break;
    case MAINMENU_SETUP_SCALE5:
      ChooseScale(ctx, menuBar, panel, 1);
      break;
    case MAINMENU_SETUP_DEMOD:
      ToggleDemodulation(ctx, menuBar);
      break;
    case MAINMENU_SETUP_AVGNONE:
    case MAINMENU_SETUP_AVG2:
    case MAINMENU_SETUP_AVG4:
    case MAINMENU_SETUP_AVG8:
    case MAINMENU_SETUP_AVG16:
    case MAINMENU_SETUP_AVG32:
    case MAINMENU_SETUP_AVG64:
      // Relies on the seven averaging constants being consecutive and in rising order: AVG8 lies
      // three past AVGNONE, which gives exponent 3 and 2^3 = 8 sweeps. ChooseAveraging also
      // indexes its check group with this number.
      ChooseAveraging(ctx, menuBar, menuItem - MAINMENU_SETUP_AVGNONE);
      break;
    case MAINMENU_SETUP_SPANBACK:
      StepSpan(ctx, panel, kBack);
      break;
    case MAINMENU_SETUP_SPANNEXT:
      StepSpan(ctx, panel, kNext);
      break;
    case MAINMENU_SETUP_SWEEPBACK:
      // StepSweep negates the direction, so back raises the ring index, say from 3 to 4, while
      // StepSpan passes it on unchanged.
      StepSweep(ctx, panel, kBack);
      break;
    case MAINMENU_SETUP_SWEEPNEXT:
      StepSweep(ctx, panel, kNext);
      break;
    default:
      break;
  }
}

// The lambdas hold ctx by reference, so it must outlive the bindings.
void BindMenuSetup(Context& ctx) {
  auto& callbacks = ctx.ui.Callbacks();
  callbacks.Bind("MenuSetup",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   MenuSetup(ctx, menuBar, item, data, panel);
                 }));
  callbacks.Bind("MoveRef", uir::CtrlCallback([&ctx](int panel, int control, int event, void* data,
                                                     int d1, int d2) {
                   return MoveRef(ctx, panel, control, event, data, d1, d2);
                 }));
  callbacks.Bind("ConfigRef", uir::CtrlCallback([&ctx](int panel, int control, int event,
                                                       void* data, int d1, int d2) {
                   return ConfigRef(ctx, panel, control, event, data, d1, d2);
                 }));
}

}  // namespace orv
