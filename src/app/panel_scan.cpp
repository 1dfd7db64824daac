// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_scan.h"

#include <cmath>

#include "platform/uir/runtime.h"
#include "texts/dialog_texts.h"
#include "texts/panel_texts.h"
#include "uir_constants.h"

namespace orv {
namespace {

constexpr int kMinWidth = 240;
constexpr int kMinHeight = 220;
// The graph fills the width (plus its frame) and leaves 140 pixels of
// controls above it.
constexpr int kGraphExtraWidth = 6;
constexpr int kControlsHeight = 140;
// The memory-offset handle travels over the graph's plot area: it starts 155
// pixels down and the graph's frame takes 8 + 45 pixels of its height.
constexpr int kHandleTop = 155;
constexpr int kGraphFrame = 8 + 45;

int ConfirmQuit(Context& ctx) {
  const int langue = ctx.in.app.langue;
  const int answer = ctx.ui.GenericMessagePopup(
      std::string(ui::text(ui::quitter, langue)), std::string(ui::text(ui::confir1, langue)),
      std::string(ui::motOui(langue)), std::string(ui::motNon(langue)), "", 1, 1, 2);
  if (answer == 1) StopAcquisitionAndQuit(ctx);
  return 0;
}

void LayOut(Context& ctx, int panel, int w, int h) {
  if (w < kMinWidth) {
    w = kMinWidth;
    ctx.ui.SetPanelAttribute(panel, uir::PanelAttr::Width, w);
  }
  if (h < kMinHeight) {
    h = kMinHeight;
    ctx.ui.SetPanelAttribute(panel, uir::PanelAttr::Height, h);
  }
  int g0 = 0;
  int t0 = 0;
  ctx.ui.GetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::Height, g0);
  ctx.ui.GetCtrlAttribute(panel, MAIN_MEMOFFSET, uir::CtrlAttr::Top, t0);

  const int graphHeight = h - kControlsHeight;
  ctx.ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::Width, w + kGraphExtraWidth);
  ctx.ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::Height, graphHeight);
  ctx.ui.SetCtrlAttribute(panel, MAIN_TOPBAR, uir::CtrlAttr::Width, w);

  ctx.ui.SetCtrlAttribute(panel, MAIN_MEMOFFSET, uir::CtrlAttr::DragLimit, h - 35);
  // A graph no taller than its frame has no travel to scale: keep the handle
  // at the top of the plot area rather than divide by zero.
  int top = kHandleTop;
  if (g0 != kGraphFrame) {
    top = static_cast<int>(std::trunc(static_cast<double>(graphHeight - kGraphFrame) /
                                          (g0 - kGraphFrame) * (t0 - kHandleTop) +
                                      kHandleTop));
  }
  if (top > h - 38) top = h - 38;
  ctx.ui.SetCtrlAttribute(panel, MAIN_MEMOFFSET, uir::CtrlAttr::Top, top);
}

}  // namespace

void StopAcquisitionAndQuit(Context& ctx) {
  ctx.in.app.RunStopAtQuit = ctx.in.settings.RunStop;
  ctx.in.app.ScanEnCoursAtQuit = ctx.in.flags.ScanEnCours;
  ctx.in.flags.ScanEnCours = 0;
  ctx.in.settings.RunStop = 0;
  ctx.in.flags.RunQPeak = 1;
  if (ctx.in.flags.poolHandle != 0) {
    ctx.ui.CmtDiscardThreadPool(ctx.in.flags.poolHandle);
    ctx.in.flags.poolHandle = 0;
  }
  ctx.ui.QuitUserInterface(0);
}

int PanelScan(Context& ctx, int panel, int event, void*, int eventData1, int eventData2) {
  switch (event) {
    case uir::EVENT_CLOSE:
      return ConfirmQuit(ctx);
    case uir::EVENT_PANEL_SIZE: {
      int w = 0;
      int h = 0;
      ctx.ui.GetPanelAttribute(panel, uir::PanelAttr::Width, w);
      ctx.ui.GetPanelAttribute(panel, uir::PanelAttr::Height, h);
      (void)eventData1;
      (void)eventData2;
      LayOut(ctx, panel, w, h);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace orv
