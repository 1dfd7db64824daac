// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/init_var.h"

#include "link/eeprom.h"
#include "module/calibration.h"
#include "module/chip_addresses.h"
#include "module/start_values.h"
#include "module/trace_colours.h"

namespace orv {

// Fills the module data and settings that chip programming relies on. Addresses and colours come
// first, then calibration, whose failure ends the call before the start values and buffers are set
// up.
bool InitVar(Context& ctx) {
  Instrument& in = ctx.in;
  ModuleData& m = in.module;
  m.AddrFPGA = kAddrFPGA;
  m.AddrPLL = kAddrPLL;
  AppliqueCouleurs(ctx);

  E2promPage page{};
  LecturePageE2prom(ctx, 0, page.data());
  if (DecodeCalibration(page, m) == CalibrationState::Unusable) return false;
  if (m.Identity >= 3) {
    // The buffer can be reused because page 0 is already decoded.
    LecturePageE2prom(ctx, 32, page.data());
    m.DecalRapid = DecodeDecalRapid(page);
  } else {
    m.DecalRapid = kDefaultDecalRapid;
  }

  AppliqueValeursDepart(in);
  AlloueBuffers(in);
  return true;
}

}  // namespace orv
