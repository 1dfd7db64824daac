// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/link_loss.h"

#include <string>

#include "link/connection.h"
#include "platform/uir/runtime.h"
#include "texts/error_texts.h"

namespace orv {

// Turns the first failed bridge call into one deferred shutdown on the UI thread. The exchange
// lets a single caller post it, however many calls fail meanwhile.
bool NoteBridgeStatus(Context& ctx, bridge::Status status) {
  auto& flags = ctx.in.flags;
  if (status == bridge::FT_OK) return flags.linkLost != 0;
  if (flags.linkLost.exchange(1) == 0) ctx.ui.PostDeferredCall([&ctx] { OnLinkLost(ctx); });
  return true;
}

void OnLinkLost(Context& ctx) {
  auto& flags = ctx.in.flags;
  if (flags.linkLost == 0) return;
  // Saved before ScanEnCours is cleared below, and only while the module is up.
  if (ctx.in.module.ComI2C != 0) ctx.in.module.ScanEnCoursAtLoss = flags.ScanEnCours;
  // Releases every wait of the acquisition thread, then waits for it.
  flags.ScanEnCours = 0;
  flags.RunQPeak = 1;
  if (flags.poolHandle != 0) {
    ctx.ui.CmtDiscardThreadPool(flags.poolHandle);
    flags.poolHandle = 0;
  }
  // Closed only after the pool is gone, so the acquisition no longer uses the handle. linkLost is
  // cleared later still, so failures during the shutdown post nothing more.
  Close_Controller(ctx);
  ctx.in.module.ComI2C = 0;
  flags.linkLost = 0;
  const int langue = ctx.in.app.langue;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      std::string(ui::text(ui::erreur[ui::ErreurConnexionUsb], langue)));
}

}  // namespace orv
