// Ring choices that the module applies: resolution and video filters and the
// input range, each a bit field of an FPGA control register.

#include <cstdint>
#include <mutex>

#include "link/command_queue.h"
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

void SendControlWord(Context& ctx, int reg) {
  const std::uint8_t frame[2] = {ctx.in.module.AddrFPGA[reg], ctx.in.module.MotFPGA[reg]};
  EnvoiTrame(ctx, frame, 2);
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
  ui.GetCtrlIndex(panel, MAIN_RBW, in.settings.FiltreA);
  in.module.MotFPGA[0] = WithField(in.module.MotFPGA[0], kKeepAboveFilterCode, code);
  SendControlWord(ctx, 0);
  MessageUncal(ctx);
  in.flags.RAZMoy = 1;
}

void OnVbw(Context& ctx, int panel) {
  Instrument& in = ctx.in;
  in.settings.FiltreV = ValueOf(ctx.ui, panel, MAIN_VBW);
  in.module.MotFPGA[3] = WithField(in.module.MotFPGA[3], kKeepAboveFilterCode, in.settings.FiltreV);
  SendControlWord(ctx, 3);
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
    in.module.MotFPGA[1] = WithField(in.module.MotFPGA[1], kKeepAroundRange, code);
    in.settings.RefdB = ref.RefdB;
    in.settings.RefdB1 = ref.RefdB1;
  }
  SendControlWord(ctx, 1);
  // The level axis moves with the reference level.
  Maj_Graphe(ctx);
  // The detector's drift is measured again in the new range.
  in.flags.CalibTemp = 1;
  in.flags.RAZMoy = 1;
}

}  // namespace orv::controls
