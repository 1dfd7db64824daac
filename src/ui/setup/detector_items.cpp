// SPDX-License-Identifier: GPL-3.0-or-later
// Peak and quasi-peak detection: the module's detector bits, the mode flag
// of the acquisition, the controls quasi-peak cannot use and its timer.

#include <mutex>

#include "link/fpga_register.h"
#include "module/device_programming.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/calcul_param.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/sweep_plan.h"
#include "texts/error_texts.h"
#include "texts/notice_texts.h"
#include "ui/controls/control_rules.h"
#include "ui/setup/check_groups.h"
#include "ui/setup/control_word.h"
#include "ui/setup/setup_items.h"
#include "ui/setup/wait_cursor.h"
#include "uir_constants.h"

namespace orv::setup {

namespace {

// The detector needs this long to settle on the new bandwidth before the
// synthesisers are programmed again.
constexpr double kDetectorSettleSeconds = 1.0;
constexpr double kDischargeSeconds = 0.001;
constexpr int kPll1 = 0;
constexpr int kPll2 = 1;
constexpr int kPll2Nominal = 130000;

// Sweep time and video filter mean nothing to a point-by-point measurement.
void DimSweepControls(uir::Runtime& ui, int panel, int dimmed) {
  ui.SetCtrlAttribute(panel, MAIN_SWEEP, uir::CtrlAttr::Dimmed, dimmed);
  ui.SetCtrlAttribute(panel, MAIN_VBW, uir::CtrlAttr::Dimmed, dimmed);
}

// A pulse on register 1 bit 1 empties the detector; the stored byte keeps
// the bit clear.
void DischargeDetector(Context& ctx) {
  const std::uint8_t stored = FpgaRegister(ctx.in, 1);
  SendRegister(ctx, 1, static_cast<std::uint8_t>(stored | kDischargeBit));
  ctx.ui.Delay(kDischargeSeconds);
  SendRegister(ctx, 1);
}

// The trace computation tests and sets plotM under the plan lock.
void HideMemoryTrace(Instrument& in) {
  std::scoped_lock lock(in.flags.planLock);
  in.settings.plotM = 0;
}

// Everything the mode's start does before the plan; done once per start.
void StartQuasiPeakMode(Context& ctx, int menuBar, int panel) {
  Instrument& in = ctx.in;
  uir::Runtime& ui = ctx.ui;
  in.flags.ScanEnCours += kQuasiPeakModeOffset;
  CheckOnly(ui, menuBar, kDetectorGroup, MAINMENU_SETUP_QPEAK);
  DimSweepControls(ui, panel, 1);
  ui.GetCtrlVal(panel, MAIN_RBW, in.settings.MemFiltre);
  ui.SetCtrlVal(panel, MAIN_RBW, kRbw120kHz);
  {
    const WaitCursor busy(ui);
    ui.Delay(kDetectorSettleSeconds);
  }
  ProgPLL(ctx, kPll1, in.plan.Divider);
  ProgPLL(ctx, kPll2, kPll2Nominal);
  ChangeFpgaRegister(ctx, 1, WithQuasiPeakDetector);
  DischargeDetector(ctx);
  in.flags.indexQPeak = 0;
}

}  // namespace

void ChoosePeak(Context& ctx, int menuBar, int panel) {
  Instrument& in = ctx.in;
  uir::Runtime& ui = ctx.ui;
  HideMemoryTrace(in);
  // Releases an acquisition waiting for a quasi-peak tick.
  in.flags.RunQPeak = 1;
  CheckOnly(ui, menuBar, kDetectorGroup, MAINMENU_SETUP_PEAK);
  DimSweepControls(ui, panel, 0);
  ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled, 0);
  // The mode falls before the detector bits change: a quasi-peak stream
  // built before the change is on the bridge already and the new bits follow
  // it; one built after sees the mode and is not sent.
  const bool leaving = in.flags.ScanEnCours > kQuasiPeakModeOffset;
  if (leaving) in.flags.ScanEnCours -= kQuasiPeakModeOffset;
  ChangeFpgaRegister(ctx, 1, WithPeakDetector);
  if (leaving) {
    ui.SetCtrlVal(panel, MAIN_RBW, in.settings.MemFiltre);
    CallCtrlCallback(ui, panel, MAIN_SPAN, uir::EVENT_COMMIT);
  }
}

void ChooseQuasiPeak(Context& ctx, int menuBar, int panel) {
  Instrument& in = ctx.in;
  HideMemoryTrace(in);
  if (in.settings.Span > kQuasiPeakMaxSpan) {
    const int langue = in.app.langue;
    ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                        std::string(ui::text(ui::messag_qpeak_span, langue)));
    return;
  }
  in.flags.RunQPeak = 0;
  in.flags.indexQPeak = 0;
  // A second choice must not save the forced 120 kHz over the operator's
  // bandwidth: it only plans again and restarts the timer.
  if (in.flags.ScanEnCours < kQuasiPeakModeOffset) StartQuasiPeakMode(ctx, menuBar, panel);
  // In quasi-peak mode the planner ignores the span entry.
  CalculParam(ctx, 0);
  ctx.ui.ResetTimer(panel, MAIN_QPEAKTIMER);
  ctx.ui.SetCtrlAttribute(panel, MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled, 1);
}

}  // namespace orv::setup
