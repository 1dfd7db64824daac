// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_menu.h"

#include <filesystem>
#include <string>

#include "app/about_box.h"
#include "app/application.h"
#include "app/web_pages.h"
#include "platform/uir/format.h"
#include "platform/uir/runtime.h"
#include "texts/fixed_texts.h"
#include "texts/langue.h"
#include "ui/language/libelles_panneau.h"
#include "uir_constants.h"

namespace orv {
namespace {

// A missing document is not reported: the menu simply opens nothing.
void OpenManual(Context& ctx) {
  // The language code is part of the file name, so the current language's PDF is the one looked
  // for, with no fallback to another language.
  const std::string name =
      uir::Fmt("ORV7300_NF_Q51864B00_%s.pdf", ui::text(ui::codeLangue, ctx.in.app.langue));
  const std::filesystem::path manual = ctx.ui.GetProjectDir() / name;
  if (std::filesystem::exists(manual)) ctx.ui.OpenDocument(manual.string());
}

// The French page for French, the English one for every other language.
void OpenSupport(Context& ctx) {
  const WebAddresses& web = ctx.in.app.web;
  OpenWebPage(ctx, ctx.in.app.langue == 0 ? web.supportFrench : web.supportEnglish);
}

void ShowAbout(Context& ctx) {
  // A panel is loaded for each opening, because Presentation discards it when the box is closed.
  const int about = ctx.ui.LoadPanel(0, kResourceFile, ABOUT);
  if (about < 0) return;
  // Stored before AfficheInfo, which takes the handle from Panel[ABOUT] and not as an argument.
  ctx.in.app.Panel[ABOUT] = about;
  LibellesPanneau(ctx.ui, about, ctx.in.app.langue);
  // Start-up shows the same panel as its splash and leaves this control alone; opened from the
  // menu, the box has nothing to wait for.
  ctx.ui.SetCtrlAttribute(about, ABOUT_LOADING, uir::CtrlAttr::Visible, 0);
  AfficheInfo(ctx);
}

}  // namespace

void MenuAide(Context& ctx, int, int menuItem, void*, int) {
  switch (menuItem) {
    case MAINMENU_HELP_MANUAL:
      OpenManual(ctx);
      break;
    case MAINMENU_HELP_SUPPORT:
      OpenSupport(ctx);
      break;
    case MAINMENU_HELP_ABOUT:
      ShowAbout(ctx);
      break;
    default:
      break;
  }
}

}  // namespace orv
