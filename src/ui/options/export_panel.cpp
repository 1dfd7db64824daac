// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/format.h"
#include "platform/uir/runtime.h"
#include "ui/language/libelles_panneau.h"
#include "ui/options/option_items.h"
#include "uir_constants.h"

namespace orv {

// The panel exists for the whole run; its buttons belong to the export.
void options::OpenExportPanel(Context& ctx) {
  Application& app = ctx.in.app;
  const int panel = app.Panel[EXPORT];
  LibellesPanneau(ctx.ui, panel, app.langue);
  ctx.ui.SetCtrlVal(panel, EXPORT_DIRECTORY, app.repExcel);
  app.nomFeuille = uir::Fmt("orv7300-%i[w3p0].xls", app.numFeuille + 1);
  ctx.ui.SetCtrlVal(panel, EXPORT_FILENAME, app.nomFeuille);
  ctx.ui.DisplayPanel(panel);
}

}  // namespace orv
