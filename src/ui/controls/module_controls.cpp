// SPDX-License-Identifier: GPL-3.0-or-later
// Ring choices that the module applies: resolution and video filters and the
// input range, each a bit field of an FPGA control register.

#include <cstdint>
#include <mutex>

#include "link/fpga_register.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/status_indicators.h"
#include "trace/level_axis.h"
#include "ui/controls/control_branches.h"
#include "ui/controls/control_rules.h"
#include "uir_constants.h"

namespace orv::controls {

namespace {

constexpr std::uint8_t kKeepAboveFilterCode = 0xFC;  // bits 0-1 carry the filter code
constexpr std::uint8_t kKeepAroundRange = 0x87;      // bits 3-6 carry the range code

// Changes one bit field of a register and sends the register.
void SendField(Context& ctx, int reg, std::uint8_t keep, int code) {
  ChangeFpgaRegister(ctx, reg,
                     [keep, code](std::uint8_t word) { return WithField(word, keep, code); });
}

int ValueOf(uir::Runtime& ui, int panel, int control) {
  int v = 0;
  ui.GetCtrlVal(panel, control, v);
  return v;
}

}  // namespace

void OnRbw(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  uir::Runtime& ui = ctx.ui;
  const int chosen = ValueOf(ui, panel, MAIN_RBW);
  const int code =
      AllowedRbw(chosen, in.flags.ScanEnCours > 10, in.plan.Pas1, in.plan.Pas2, in.settings.Span);
  if (code != chosen) ui.SetCtrlVal(panel, MAIN_RBW, code);
  bool newFilter = false;
  {
    // The trace computation and the temperature measurement read it.
    std::scoped_lock lock(in.flags.planLock);
    const int before = in.settings.FiltreA;
    ui.GetCtrlIndex(panel, MAIN_RBW, in.settings.FiltreA);
    newFilter = in.settings.FiltreA != before;
  }
  SendField(ctx, 0, kKeepAboveFilterCode, code);
  MessageUncal(ctx);
  in.flags.RAZMoy = 1;
  // The drift is converted with the filter's calibration: a measurement made
  // before the change, or across it, would be off by the filters' difference
  // until the next timer tick. It is made again once the module has the filter.
  if (newFilter) in.flags.CalibTemp = 1;
}

void OnVbw(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  const int code = ValueOf(ctx.ui, panel, MAIN_VBW);
  {
    std::scoped_lock lock(in.flags.planLock);
    in.settings.FiltreV = code;
  }
  SendField(ctx, 3, kKeepAboveFilterCode, code);
  MessageUncal(ctx);
  in.flags.RAZMoy = 1;
}

void OnRefLevel(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  const int code = ValueOf(ctx.ui, panel, MAIN_REFLEVEL);
  const ReferenceLevel ref = ReferenceFor(code, in.module.CorAtte, in.module.CorAmpli);
  {
    // The temperature measurement reads the range whole.
    std::scoped_lock lock(in.flags.planLock);
    in.settings.iRefdB = code;
    in.settings.RefdB = ref.RefdB;
    in.settings.RefdB1 = ref.RefdB1;
  }
  SendField(ctx, 1, kKeepAroundRange, code);
  // The level axis moves with the reference level.
  Maj_Graphe(ctx);
  // The detector's drift is measured again in the new range.
  in.flags.CalibTemp = 1;
  in.flags.RAZMoy = 1;
}

}  // namespace orv::controls
