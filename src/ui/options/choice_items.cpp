// SPDX-License-Identifier: GPL-3.0-or-later
#include <span>

#include "platform/uir/runtime.h"
#include "ui/language/changement_langue.h"
#include "ui/options/option_items.h"
#include "uir_constants.h"

namespace orv {
namespace {

// In `langue` order.
constexpr int kLanguageItems[] = {MAINMENU_OPTIONS_FRENCH, MAINMENU_OPTIONS_ENGLISH,
                                  MAINMENU_OPTIONS_GERMAN, MAINMENU_OPTIONS_SPANISH,
                                  MAINMENU_OPTIONS_ITALIAN};
// In `OptDemar` order.
constexpr int kStartupItems[] = {MAINMENU_OPTIONS_STARTDEFAULT, MAINMENU_OPTIONS_STARTLAST};

// Every item of the group is unchecked first, so one check mark remains even
// if the marks and the setting disagreed before.
void checkOnly(Context& ctx, int menuBar, std::span<const int> group, int chosen) {
  for (int item : group) {
    ctx.ui.SetMenuBarAttribute(menuBar, item, uir::MenuAttr::Checked, item == chosen ? 1 : 0);
  }
}

}  // namespace

void options::ChooseLanguage(Context& ctx, int menuBar, int menuItem) {
  ctx.ui.SetWaitCursor(true);
  checkOnly(ctx, menuBar, kLanguageItems, menuItem);
  ctx.in.app.langue = menuItem - MAINMENU_OPTIONS_FRENCH;
  Changement_langue(ctx);
  ctx.ui.SetWaitCursor(false);
}

void options::ChooseStartup(Context& ctx, int menuBar, int menuItem) {
  checkOnly(ctx, menuBar, kStartupItems, menuItem);
  ctx.in.app.OptDemar = menuItem - MAINMENU_OPTIONS_STARTDEFAULT;
}

void options::ToggleSaveOnExit(Context& ctx, int menuBar) {
  int checked = 0;
  ctx.ui.GetMenuBarAttribute(menuBar, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked, checked);
  ctx.ui.SetMenuBarAttribute(menuBar, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked,
                             checked != 0 ? 0 : 1);
}

}  // namespace orv
