// SPDX-License-Identifier: GPL-3.0-or-later
#include "bin/desktop_links.h"

#include <ctime>
#include <iostream>

#include "app/image_content.h"
#include "app/view_menus.h"
#include "platform/qt/image_export.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_translations.h"
#include "uir_constants.h"

namespace orv {

// Connects the application's front-end hooks to Qt: the waterfall window, the language of Qt's
// dialogs and the picture writer. The waterfall gets functions for the language and the main
// panel, so it sees their values at the time of asking. Closing its window goes back through
// SetWaterfallOpen.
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
  // Holds this object's address, so the hook must not outlive it.
  hooks.showWaterfall = [this](bool open) { waterfall_.show(open); };
  hooks.languageChanged = [&frontEnd](int langue) {
    if (!frontEnd.setLanguage(langue))
      std::cerr << "orv7300: Qt's own dialogs stay in English: no translation file in "
                << qtview::QtTranslations::directory().toStdString() << '\n';
  };
  hooks.writeImage = [&ctx](const std::string& path, std::string& error) {
    return qtview::writeImage(ctx.ui, ImageContentOf(ctx, std::time(nullptr)), path, error);
  };
}

DesktopLinks::~DesktopLinks() {
  // The hooks are emptied before waterfall_ is destroyed, so later calls find no hook instead of a
  // dead window.
  ctx_.in.views.frontEnd = FrontEndHooks{};
}

}  // namespace orv
