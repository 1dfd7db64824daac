// SPDX-License-Identifier: GPL-3.0-or-later
#include <mutex>
#include <string>

#include "platform/uir/runtime.h"
#include "ui/language/libelles_panneau.h"
#include "ui/options/menu_option.h"
#include "ui/options/option_items.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Rows of the table: PEAKS_FREQ1 + i beside PEAKS_LEVEL1 + i.
constexpr int kRows = 10;
constexpr int kRowHeight = 20;
// Space kept above the rows: five rows give 20 * 5 + 40 = 140.
constexpr int kHeaderHeight = 40;

void colorRows(Context& ctx, int panel, int color) {
  for (int row = 0; row < kRows; ++row) {
    ctx.ui.SetCtrlAttribute(panel, PEAKS_FREQ1 + row, uir::CtrlAttr::TextColor, color);
    ctx.ui.SetCtrlAttribute(panel, PEAKS_LEVEL1 + row, uir::CtrlAttr::TextColor, color);
  }
}

}  // namespace

void options::OpenPeakTable(Context& ctx) {
  Settings& s = ctx.in.settings;
  if (s.DetectMax != 0) return;
  const int panel = ctx.ui.LoadPanel(0, kPanelFile, PEAKS);
  if (panel <= 0) return;
  {
    // The drawing fills the table's rows under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.app.Panel[PEAKS] = panel;
  }
  LibellesPanneau(ctx.ui, panel, ctx.in.app.langue);
  // The rows list the trace that cursor 1 follows, in that trace's colour.
  const Display& d = ctx.in.display;
  colorRows(ctx, panel, d.colorTrace[static_cast<std::size_t>(d.plotCurs[1])]);
  ctx.ui.SetCtrlVal(panel, PEAKS_COUNT, s.nbMaxAff);
  NbMax(ctx, panel, PEAKS_COUNT, uir::EVENT_COMMIT, nullptr, 0, 0);
  {
    // Set last: the acquisition fills the rows once it sees the flag.
    std::scoped_lock lock(ctx.in.flags.planLock);
    s.DetectMax = 1;
  }
  ctx.ui.DisplayPanel(panel);
  ctx.ui.SetPanelAttribute(panel, uir::PanelAttr::Floating, uir::VAL_FLOAT_APP_ACTIVE);
}

int NbMax(Context& ctx, int panel, int control, int event, void* /*callbackData*/,
          int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  int count = 0;
  ctx.ui.GetCtrlVal(panel, control, count);
  {
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.settings.nbMaxAff = count;
  }
  ctx.ui.SetPanelAttribute(panel, uir::PanelAttr::Height, kRowHeight * count + kHeaderHeight);
  for (int row = 0; row < kRows; ++row) {
    const int visible = row < count ? 1 : 0;
    ctx.ui.SetCtrlAttribute(panel, PEAKS_FREQ1 + row, uir::CtrlAttr::Visible, visible);
    ctx.ui.SetCtrlAttribute(panel, PEAKS_LEVEL1 + row, uir::CtrlAttr::Visible, visible);
  }
  return 0;
}

int FinMax(Context& ctx, int panel, int event, void* /*callbackData*/, int /*eventData1*/,
           int /*eventData2*/) {
  if (event != uir::EVENT_CLOSE) return 0;
  {
    // Before the panel goes: the drawing never fills a discarded table.
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.settings.DetectMax = 0;
    ctx.in.app.Panel[PEAKS] = 0;
  }
  ctx.ui.HidePanel(panel);
  ctx.ui.DiscardPanel(panel);
  return 0;
}

}  // namespace orv
