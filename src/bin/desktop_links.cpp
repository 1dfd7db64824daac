// SPDX-License-Identifier: GPL-3.0-or-later
#include "bin/desktop_links.h"

#include <ctime>

#include "app/image_content.h"
#include "app/view_menus.h"
#include "platform/qt/image_export.h"
#include "uir_constants.h"

namespace orv {

DesktopLinks::DesktopLinks(Context& ctx, qtview::QtFrontEnd& frontEnd)
    : ctx_(ctx),
      waterfall_(frontEnd, qtview::WaterfallLinks{
                               ctx.in.views.waterfall,
                               ctx.in.views.waterfallWindow,
                               [&ctx] { return ctx.in.app.langue; },
                               [&ctx] { return ctx.in.app.Panel[MAIN]; },
                               [&ctx] { SetWaterfallOpen(ctx, false); },
                           }) {
  FrontEndHooks& hooks = ctx.in.views.frontEnd;
  hooks.showWaterfall = [this](bool open) { waterfall_.show(open); };
  hooks.writeImage = [&ctx](const std::string& path, std::string& error) {
    return qtview::writeImage(ctx.ui, ImageContentOf(ctx, std::time(nullptr)), path, error);
  };
}

DesktopLinks::~DesktopLinks() {
  ctx_.in.views.frontEnd = FrontEndHooks{};
}

}  // namespace orv
