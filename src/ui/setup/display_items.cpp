// SPDX-License-Identifier: GPL-3.0-or-later
// Level unit and level scale, with the popup that shifts the top of the
// 50 dB scale.

#include <mutex>
#include <string>

#include "platform/uir/runtime.h"
#include "texts/fixed_texts.h"
#include "texts/langue.h"
#include "texts/panel_texts.h"
#include "trace/level_axis.h"
#include "ui/setup/check_groups.h"
#include "ui/setup/menu_setup.h"
#include "ui/setup/setup_items.h"
#include "uir_constants.h"

namespace orv::setup {

namespace {

constexpr const char* kResourceFile = "orv7300.uir";

// Loads the shift popup under the main panel, then fills it and applies its value before showing
// it. A negative handle leaves Panel[SCALEREF] and the axis as they were.
void OpenScaleReference(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  uir::Runtime& ui = ctx.ui;
  const int popup = ui.LoadPanel(panel, kResourceFile, SCALEREF);
  if (popup < 0) return;
  in.app.Panel[SCALEREF] = popup;
  const int langue = in.app.langue;
  ui.SetPanelAttribute(popup, uir::PanelAttr::Title,
                       std::string(::ui::text(::ui::titreRef, langue)));
  ui.SetCtrlAttribute(popup, SCALEREF_SHIFT, uir::CtrlAttr::LabelText,
                      std::string(::ui::text(::ui::NiveauMax, langue)));
  // The stored shift has to be in the control before MoveRef runs, because MoveRef reads the
  // control back into RefMax; a stored -10 therefore survives reopening.
  ui.SetCtrlVal(popup, SCALEREF_SHIFT, in.settings.RefMax);
  // The axis follows the shown shift at once.
  MoveRef(ctx, popup, SCALEREF_SHIFT, uir::EVENT_COMMIT, nullptr, 0, 0);
  ui.InstallPopup(popup);
}

}  // namespace

void ChooseUnit(Context& ctx, int menuBar, int panel, int dB) {
  Settings& s = ctx.in.settings;
  uir::Runtime& ui = ctx.ui;
  {
    // The trace computation reads the unit under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    // Both fields change under one lock, so a computation holding planLock cannot see the new unit
    // with the old plotM. The lock ends before the redraw.
    s.plotM = 0;
    s.dB = dB;
  }
  // dB indexes both the check group and the unit names, so it must be 0 or 1.
  CheckOnly(ui, menuBar, kUnitGroup, kUnitGroup[dB]);
  const std::string unit(::ui::UnitdB[static_cast<std::size_t>(dB)]);
  ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::YName, unit);
  ui.SetCtrlAttribute(panel, MAIN_MAXLEVEL, uir::CtrlAttr::LabelText, unit);
  ui.SetCtrlAttribute(panel, MAIN_CURSORLEVEL, uir::CtrlAttr::LabelText, unit);
  Maj_Graphe(ctx);
}

void ChooseScale(Context& ctx, int menuBar, int panel, int k) {
  Settings& s = ctx.in.settings;
  CheckOnly(ctx.ui, menuBar, kScaleGroup, kScaleGroup[k]);
  {
    // The trace computation reads the scale under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    s.EchelledB = k + 1;
    if (k == 0) s.RefMax = 0.0;
  }
  if (k == 0) {
    Maj_Graphe(ctx);
  } else {
    OpenScaleReference(ctx, panel);
  }
}

}  // namespace orv::setup

namespace orv {

int MoveRef(Context& ctx, int panel, int /*control*/, int event, void* /*callbackData*/,
            int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  double shift = 0.0;
  ctx.ui.GetCtrlVal(panel, SCALEREF_SHIFT, shift);
  {
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.settings.RefMax = shift;
  }
  Maj_Graphe(ctx);
  return 0;
}

int ConfigRef(Context& ctx, int panel, int /*control*/, int event, void* /*callbackData*/,
              int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  // The shift must be read while the popup still exists, so this comes before DiscardPanel.
  MoveRef(ctx, panel, SCALEREF_SHIFT, uir::EVENT_COMMIT, nullptr, 0, 0);
  ctx.ui.RemovePopup(uir::REMOVE_TOP_POPUP);
  ctx.ui.DiscardPanel(panel);
  ctx.in.app.Panel[SCALEREF] = 0;
  return 0;
}

}  // namespace orv
