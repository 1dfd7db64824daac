// SPDX-License-Identifier: GPL-3.0-or-later
// Run/hold, sweep mode, demodulation, averaging and the span and sweep-time
// stepping items.

#include <mutex>
#include <optional>

#include "link/fpga_register.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/plan_table.h"
#include "sweep/planning/status_indicators.h"
#include "sweep/planning/sweep_plan.h"
#include "ui/setup/check_groups.h"
#include "ui/setup/control_word.h"
#include "ui/setup/index_stepping.h"
#include "ui/setup/setup_items.h"
#include "uir_constants.h"

namespace orv::setup {

namespace {

// Quasi-peak points are paced by the timer; a held measurement must not
// tick and a resumed one must, or it would wait for a tick forever.
void TimerFollowsHold(Context& ctx, int panel) {
  if (ctx.in.flags.ScanEnCours <= kQuasiPeakModeOffset) return;
  ctx.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled,
                          ctx.in.settings.RunStop == 0 ? 1 : 0);
}

void SetRunStop(Context& ctx, int panel, int runStop) {
  ctx.in.settings.RunStop = runStop;
  ctx.ui.SetCtrlVal(panel, MAIN_RUNSTOP, runStop);
  TimerFollowsHold(ctx, panel);
}

// Moves the ring to the stepped entry and commits it as the operator would.
void StepRing(Context& ctx, int panel, int control, int step, int lastIndex) {
  int index = 0;
  ctx.ui.GetCtrlIndex(panel, control, index);
  const std::optional<int> next = SteppedIndex(index, step, lastIndex);
  if (!next) return;
  ctx.ui.SetCtrlIndex(panel, control, *next);
  CallCtrlCallback(ctx.ui, panel, control, uir::EVENT_COMMIT);
}

}  // namespace

void ToggleRunStop(Context& ctx, int panel) {
  SetRunStop(ctx, panel, 1 - ctx.in.settings.RunStop);
}

void ChooseSweepMode(Context& ctx, int menuBar, int panel, int modeSweep) {
  ctx.in.settings.modeSweep = modeSweep;
  CheckOnly(ctx.ui, menuBar, kSweepModeGroup, kSweepModeGroup[modeSweep]);
  if (modeSweep == 0) SetRunStop(ctx, panel, 0);
}

void ToggleDemodulation(Context& ctx, int menuBar) {
  Instrument& in = ctx.in;
  in.settings.Demod = 1 - in.settings.Demod;
  ctx.ui.SetMenuBarAttribute(menuBar, MAINMENU_SETUP_DEMOD, uir::MenuAttr::Checked,
                             in.settings.Demod);
  const int Demod = in.settings.Demod;
  ChangeFpgaRegister(ctx, 2, [Demod](std::uint8_t reg2) { return WithDemodulation(reg2, Demod); });
}

void ChooseAveraging(Context& ctx, int menuBar, int coefMoy) {
  if (coefMoy == 0) ctx.in.flags.RAZMoy = 1;
  CheckOnly(ctx.ui, menuBar, kAveragingGroup, kAveragingGroup[coefMoy]);
  {
    // The trace computation reads it under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    ctx.in.settings.CoefMoy = coefMoy;
  }
  MessageUncal(ctx);
}

// Span entries run from the widest (index 0) to zero span: next is smaller.
void StepSpan(Context& ctx, int panel, int delta) {
  StepRing(ctx, panel, MAIN_SPAN, delta, kZeroSpanIndex);
}

// Sweep entries run from the shortest time: back (-1) means a longer sweep.
void StepSweep(Context& ctx, int panel, int delta) {
  StepRing(ctx, panel, MAIN_SWEEP, -delta, kSweepTimes - 1);
}

}  // namespace orv::setup
