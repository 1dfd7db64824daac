// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/span_popup.h"

#include <array>
#include <mutex>

#include "platform/uir/runtime.h"
#include "trace/display_scale.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Popup items in the order of kSpanMenuSpans.
constexpr std::array<int, 11> kSpanItems{SPANMENU_ZERO,   SPANMENU_1MHZ,   SPANMENU_2MHZ,
                                         SPANMENU_5MHZ,   SPANMENU_10MHZ,  SPANMENU_20MHZ,
                                         SPANMENU_50MHZ,  SPANMENU_100MHZ, SPANMENU_200MHZ,
                                         SPANMENU_500MHZ, SPANMENU_1000MHZ};

// Replays the operator's commit on a main-panel control.
void commit(Context& ctx, int panel, int control) {
  if (const uir::CtrlCallback controle = ctx.ui.Callbacks().Control("Controle")) {
    controle(panel, control, uir::EVENT_COMMIT, nullptr, 0, 0);
  }
}

}  // namespace

void ModifSpan(Context& ctx, int /*menuBar*/, int menuItem, void* /*callbackData*/, int panel) {
  int item = -1;
  for (std::size_t j = 0; j < kSpanItems.size(); ++j) {
    if (kSpanItems[j] == menuItem) item = static_cast<int>(j);
  }
  if (item < 0) return;
  double f = 0.0;
  ctx.ui.GetCtrlVal(panel, MAIN_CURSORFREQ, f);
  ctx.ui.SetCtrlVal(panel, MAIN_SPAN,
                    static_cast<int>(trace::kSpanMenuSpans[static_cast<std::size_t>(item)]));
  commit(ctx, panel, MAIN_SPAN);
  // The new span limits the centre (1000 MHz allows only 500 MHz): a cursor
  // outside them centres on the nearest limit, as a typed centre would.
  ctx.ui.SetCtrlVal(panel, MAIN_CENTER, ctx.ui.WithinLimits(panel, MAIN_CENTER, f));
  commit(ctx, panel, MAIN_CENTER);
  std::scoped_lock lock(ctx.in.flags.planLock);  // the drawing moves the cursors under it
  ctx.in.display.indexCurs[1] = (static_cast<int>(ctx.in.plan.NbFreq) - 1) / 2;
}

namespace trace {

void RunSpanPopup(Context& ctx, int panel, int top, int left) {
  const int menu2 = ctx.in.app.menu2;
  for (int item : kSpanItems) ctx.ui.SetMenuBarAttribute(menu2, item, uir::MenuAttr::Checked, 0);
  // The ring lists the spans from 1000 MHz (index 0) down to zero span.
  int r = 0;
  if (ctx.ui.GetCtrlIndex(panel, MAIN_SPAN, r) >= 0 && r >= 0 && r < 11) {
    ctx.ui.SetMenuBarAttribute(menu2, kSpanItems[static_cast<std::size_t>(10 - r)],
                               uir::MenuAttr::Checked, 1);
  }
  ctx.ui.RunPopupMenu(menu2, SPANMENU_SPAN, panel, top, left);
}

}  // namespace trace
}  // namespace orv
