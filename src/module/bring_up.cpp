#include "module/bring_up.h"

#include <string>

#include "link/connection.h"
#include "module/device_programming.h"
#include "module/init_var.h"
#include "platform/uir/runtime.h"
#include "ui/texts/error_texts.h"

namespace orv {

namespace {

// The module answered but cannot measure: told like a module that does not
// answer, the operator's remedy being the same.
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
  ProgPLL(ctx, 0, 15750);
  ProgPLL(ctx, 1, 130000);
  ProgPLL(ctx, 2, 2643);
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
