// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/memory_menu.h"

#include <algorithm>
#include <mutex>

#include "platform/uir/runtime.h"
#include "sweep/planning/status_texts.h"
#include "texts/main_title.h"
#include "trace/display_scale.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Carries out the memory and remote-file menu choices on the settings, the menu ticks and the
// panel. MemoryOff and MemorySelect treat these four items as one exclusive group. Settings shared
// with the trace computation change under planLock, and the mode text is refreshed afterwards
// because it is made from plotM and typMem.
constexpr int kMemoryItems[] = {MAINMENU_OPTIONS_MEMOFF, MAINMENU_OPTIONS_MEMREF,
                                MAINMENU_OPTIONS_MEMSPANREF, MAINMENU_OPTIONS_MEMMAX};

void checkOnly(Context& ctx, int chosen) {
  for (int item : kMemoryItems) {
    // Every item is written, so the previous choice loses its tick without having to be
    // remembered.
    ctx.ui.SetMenuBarAttribute(ctx.in.app.menu, item, uir::MenuAttr::Checked,
                               item == chosen ? 1 : 0);
  }
}

void showMemoryControls(Context& ctx, int visible) {
  const int panel = ctx.in.app.Panel[MAIN];
  ctx.ui.SetCtrlAttribute(panel, MAIN_MEMMODE, uir::CtrlAttr::Visible, visible);
  ctx.ui.SetCtrlAttribute(panel, MAIN_MEMOFFSET, uir::CtrlAttr::Visible, visible);
}

void showMemoryMode(Context& ctx) {
  const Settings& s = ctx.in.settings;
  ctx.ui.SetCtrlVal(ctx.in.app.Panel[MAIN], MAIN_MEMMODE, MemoryModeText(s.plotM, s.typMem));
}

}  // namespace

void MemoryOff(Context& ctx) {
  const int panel = ctx.in.app.Panel[MAIN];
  ctx.ui.SetPanelAttribute(panel, uir::PanelAttr::Title,
                           ui::mainTitle(ctx.in.app.simulatedModule, ctx.in.app.langue));
  checkOnly(ctx, MAINMENU_OPTIONS_MEMOFF);
  showMemoryControls(ctx, 0);
  {
    // The trace computation tests and sets plotM and reads Decadr under it.
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.settings.plotM = 0;
    ctx.in.settings.Decadr = 0.0;
  }
  showMemoryMode(ctx);
  int height = 0;
  ctx.ui.GetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::Height, height);
  // The handle goes back to 0 dB to match the Decadr cleared above; its resting place depends on
  // the graph's current height.
  ctx.ui.SetCtrlAttribute(panel, MAIN_MEMOFFSET, uir::CtrlAttr::Top,
                          trace::memoryHandleRestTop(height));
}

void MemorySelect(Context& ctx, int menuItem) {
  Settings& s = ctx.in.settings;
  showMemoryControls(ctx, 1);
  checkOnly(ctx, menuItem);
  {
    // The reference is one whole sweep: the trace computation writes niv
    // under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    // The mode is the item's distance from MEMREF, so the three menu identifiers must stay
    // consecutive and in the order of kMemRef, kMemSpanRef and kMemMax: MEMMAX gives 2.
    s.typMem = menuItem - MAINMENU_OPTIONS_MEMREF;
    Buffers& b = ctx.in.buffers;
    const auto n = static_cast<std::ptrdiff_t>(ctx.in.plan.NbFreq);
    // nivMem is the trace that later sweeps update, so maximum hold starts from the current
    // levels.
    std::copy_n(b.niv.begin(), n, b.nivMem.begin());
    // nivAmB keeps the reference that the difference mode subtracts from each live level.
    std::copy_n(b.niv.begin(), n, b.nivAmB.begin());
    s.plotM = 1;
  }
  showMemoryMode(ctx);
}

void ToggleRemoteFile(Context& ctx) {
  Settings& s = ctx.in.settings;
  int on = 0;
  {
    // The drawing tests it under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    s.OptMem = 1 - s.OptMem;
    // The new state is copied while the lock is held, so the menu tick and the indicator below
    // agree with this toggle.
    on = s.OptMem;
  }
  if (on == 1) ctx.in.flags.remoteFileFailing = false;  // a failure is said anew
  ctx.ui.SetMenuBarAttribute(ctx.in.app.menu, MAINMENU_OPTIONS_REMOTE, uir::MenuAttr::Checked, on);
  ctx.ui.SetCtrlAttribute(ctx.in.app.Panel[MAIN], MAIN_REMOTE, uir::CtrlAttr::Visible,
                          on == 1 ? 1 : 0);
}

}  // namespace orv
