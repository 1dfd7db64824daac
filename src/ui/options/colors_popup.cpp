// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <iterator>
#include <mutex>

#include "platform/uir/runtime.h"
#include "trace/graph_cursors.h"
#include "ui/language/libelles_panneau.h"
#include "ui/options/menu_option.h"
#include "ui/options/option_items.h"
#include "uir_constants.h"

namespace orv {
namespace {

// The colour controls in the order of colorTrace: live trace, memory trace,
// cursor 2, cursor 3.
constexpr int kColorControls[] = {COLORS_TRACE, COLORS_MEMORY, COLORS_CURSOR2, COLORS_CURSOR3};

constexpr int kCursorTraceIndicators[] = {MAIN_CURSOR1TRACE, MAIN_CURSOR2TRACE, MAIN_CURSOR3TRACE};

// What shows the trace colours outside the traces themselves, which take
// them when they are next drawn.
void showTraceColors(Context& ctx) {
  const Display& d = ctx.in.display;
  if (d.etatCurs != 0) Maj_Couleur_Curseurs(ctx);
  const int mainPanel = ctx.in.app.Panel[MAIN];
  ctx.ui.SetCtrlAttribute(mainPanel, MAIN_MEMMODE, uir::CtrlAttr::TextColor, d.colorTrace[1]);
  // The offset handle is drawn in the memory colour, as at start-up.
  ctx.ui.SetCtrlAttribute(mainPanel, MAIN_MEMOFFSET, uir::CtrlAttr::Color, d.colorTrace[1]);
  for (int indicator : kCursorTraceIndicators) {
    ctx.ui.SetCtrlAttribute(mainPanel, indicator, uir::CtrlAttr::OnColor, d.colorTrace[1]);
    ctx.ui.SetCtrlAttribute(mainPanel, indicator, uir::CtrlAttr::OffColor, d.colorTrace[0]);
  }
}

}  // namespace

void options::OpenColors(Context& ctx, int mainPanel) {
  const int panel = ctx.ui.LoadPanel(mainPanel, kPanelFile, COLORS);
  if (panel <= 0) return;
  ctx.in.app.Panel[COLORS] = panel;
  LibellesPanneau(ctx.ui, panel, ctx.in.app.langue);
  const Display& d = ctx.in.display;
  for (std::size_t k = 0; k < std::size(kColorControls); ++k) {
    ctx.ui.SetCtrlVal(panel, kColorControls[k], d.colorTrace[k]);
  }
  ctx.ui.SetCtrlVal(panel, COLORS_STYLE, d.styleTrace);
  ctx.ui.InstallPopup(panel);
}

int ConfigTrace(Context& ctx, int panel, int control, int event, void* /*callbackData*/,
                int /*eventData1*/, int /*eventData2*/) {
  Display& d = ctx.in.display;
  if (event == uir::EVENT_VAL_CHANGED) {
    int value = 0;
    ctx.ui.GetCtrlVal(panel, control, value);
    const auto* found = std::ranges::find(kColorControls, control);
    if (control != COLORS_STYLE && found == std::end(kColorControls)) return 0;
    {
      // The drawing plots with them under the plan lock.
      std::scoped_lock lock(ctx.in.flags.planLock);
      if (control == COLORS_STYLE) {
        d.styleTrace = value;
      } else {
        d.colorTrace[static_cast<std::size_t>(std::distance(std::begin(kColorControls), found))] =
            value;
      }
    }
    if (control != COLORS_STYLE) showTraceColors(ctx);
  } else if (event == uir::EVENT_COMMIT && control == COLORS_OK) {
    ctx.ui.RemovePopup(uir::REMOVE_TOP_POPUP);
    ctx.ui.DiscardPanel(panel);
    ctx.in.app.Panel[COLORS] = 0;
  }
  return 0;
}

}  // namespace orv
