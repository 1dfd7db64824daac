// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/callbacks.h"

#include <utility>

#include "app/about_box.h"
#include "app/help_menu.h"
#include "app/link_recovery.h"
#include "app/panel_scan.h"
#include "app/view_menus.h"
#include "export/excel_panel.h"
#include "files/menu_fichier.h"
#include "module/timer_callbacks.h"
#include "platform/uir/runtime.h"
#include "sweep/acquisition/acquisition_loop.h"
#include "trace/graph_cursors.h"
#include "trace/level_axis.h"
#include "trace/span_popup.h"
#include "ui/controls/controle.h"
#include "ui/options/menu_option.h"
#include "ui/panels/callback_names.h"
#include "ui/setup/menu_setup.h"
#include "uir_constants.h"

namespace orv {
namespace {

using ControlProcedure = int (*)(Context&, int, int, int, void*, int, int);
using InstrumentTimer = int (*)(Instrument&, int, int, int, void*, int, int);

// Wraps a plain function in a closure that carries the Context, which the callback signature has
// no room for. The Context is held by reference and must outlive every call through the callback
// table.
void BindControl(Context& ctx, const char* name, ControlProcedure procedure) {
  ctx.ui.Callbacks().Bind(
      name, uir::CtrlCallback(
                [&ctx, procedure](int panel, int control, int event, void* data, int e1, int e2) {
                  return procedure(ctx, panel, control, event, data, e1, e2);
                }));
}

// The same wrapping for procedures that work on the Instrument alone; ctx.in is taken from the
// Context at each call.
void BindTimer(Context& ctx, const char* name, InstrumentTimer procedure) {
  ctx.ui.Callbacks().Bind(
      name, uir::CtrlCallback(
                [&ctx, procedure](int panel, int control, int event, void* data, int e1, int e2) {
                  return procedure(ctx.in, panel, control, event, data, e1, e2);
                }));
}

}  // namespace

void BindCallbacks(Context& ctx) {
  auto& callbacks = ctx.ui.Callbacks();
  DeclareCallbackNames(callbacks);
  BindViewMenus(ctx);

  callbacks.Bind("PanelScan",
                 uir::PanelCallback([&ctx](int panel, int event, void* data, int e1, int e2) {
                   return PanelScan(ctx, panel, event, data, e1, e2);
                 }));
  callbacks.Bind("MenuAide",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   MenuAide(ctx, menuBar, item, data, panel);
                 }));
  callbacks.Bind("ModifSpan",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   ModifSpan(ctx, menuBar, item, data, panel);
                 }));
  BindControl(ctx, "Presentation", &Presentation);
  BindControl(ctx, "Curseur", &Curseur);
  BindControl(ctx, "Decadrage", &Decadrage);
  BindTimer(ctx, "CalibRampe", &CalibRampe);
  BindTimer(ctx, "CalibNiveau", &CalibNiveau);
  BindTimer(ctx, "MesureQPeak", &MesureQPeak);

  // Controle reaches the bring-up and the span set-up through these two pointers.
  // BringUpKeepingSettings stands where Init_Controller could, so that a bring-up after a lost
  // link also puts the operator's settings back.
  ControlServices services;
  services.Init_Controller = &BringUpKeepingSettings;
  services.InitSpan = &InitSpan;
  BindControle(ctx, std::move(services));
  BindOptions(ctx);
  BindMenuSetup(ctx);
  files::BindMenuFichier(ctx);
  BindExport(ctx);
}

void ReplayCommit(Context& ctx, int control) {
  // The callback is found by name, so BindCallbacks has to run first; without a bound function the
  // commit is silently dropped. The control's value is not set here: a caller that wants another
  // value must write it beforehand. The callback's result is dropped too, which is why
  // RunApplication looks at ComI2C afterwards to learn whether the module came up.
  if (auto controle = ctx.ui.Callbacks().Control("Controle")) {
    controle(ctx.in.app.Panel[MAIN], control, uir::EVENT_COMMIT, nullptr, 0, 0);
  }
}

}  // namespace orv
