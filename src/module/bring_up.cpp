// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/bring_up.h"

#include <string>

#include "link/connection.h"
#include "module/device_programming.h"
#include "module/init_var.h"
#include "platform/uir/runtime.h"
#include "texts/error_texts.h"

namespace orv {

namespace {

// Synthesiser dividers at rest: PLL1 at 0 MHz, PLL2 at its nominal 130000
// (its low 15 bits are what sweeps change), PLL3 fixed.
constexpr int kPll1ZeroMHz = 15750;
constexpr int kPll2Nominal = 130000;
constexpr int kPll3Fixed = 2643;

// The module answered but its calibration cannot give levels: the program's
// one message for a module it cannot use.
void SignaleModuleInutilisable(Context& ctx) {
  const int langue = ctx.in.app.langue;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      std::string(ui::text(ui::erreur[ui::ErreurAlimentation], langue)));
}

}  // namespace

int InitModule(Context& ctx, const MajGraphe& majGraphe) {
  ModuleData& m = ctx.in.module;
  m.ComI2C = 1;
  if (!InitVar(ctx)) {
    m.ComI2C = 0;
    SignaleModuleInutilisable(ctx);
    return m.ComI2C;
  }
  if (majGraphe) majGraphe(ctx);
  InitFPGA(ctx);
  ProgPLL(ctx, 0, kPll1ZeroMHz);
  ProgPLL(ctx, 1, kPll2Nominal);
  ProgPLL(ctx, 2, kPll3Fixed);
  InitADC8(ctx);
  InitADC12(ctx);
  InitPotNum(ctx);
  InitExpander(ctx, 1);
  InitSRAM(ctx);
  return m.ComI2C;
}

int Init_Controller(Context& ctx, const MajGraphe& majGraphe) {
  if (ctx.in.module.ComI2C != 0) return ctx.in.module.ComI2C;
  if (!ConnecteModule(ctx)) return ctx.in.module.ComI2C;
  return InitModule(ctx, majGraphe);
}

}  // namespace orv
