// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/menu_option.h"

#include "platform/uir/runtime.h"
#include "trace/memory_menu.h"
#include "ui/options/option_items.h"
#include "uir_constants.h"

namespace orv {

// Routes Options menu items to the procedures that carry them out, and connects the panel
// callbacks to the runtime. Items of one group share a call and pass their number on: the language
// and start-up procedures subtract the group's first item from it to get the setting. A new item
// therefore needs a case here and, in those groups, a number that keeps the run consecutive. Other
// numbers fall through to the default and change nothing.
void MenuOption(Context& ctx, int menuBar, int menuItem, void* /*callbackData*/, int panel) {
  using namespace options;
  switch (menuItem) {
    case MAINMENU_OPTIONS_PEAKS:
      OpenPeakTable(ctx);
      break;
    case MAINMENU_OPTIONS_MEMOFF:
      MemoryOff(ctx);
      break;
    case MAINMENU_OPTIONS_MEMREF:
    case MAINMENU_OPTIONS_MEMSPANREF:
    case MAINMENU_OPTIONS_MEMMAX:
      MemorySelect(ctx, menuItem);
      break;
    case MAINMENU_OPTIONS_REMOTE:
      ToggleRemoteFile(ctx);
      break;
    case MAINMENU_OPTIONS_EXCEL:
      OpenExportPanel(ctx);
      break;
    // The popup is loaded as a child of `panel`, hence the main panel's handle is passed on.
    case MAINMENU_OPTIONS_COLORS:
      OpenColors(ctx, panel);
      break;
    case MAINMENU_OPTIONS_FRENCH:
    case MAINMENU_OPTIONS_ENGLISH:
    case MAINMENU_OPTIONS_GERMAN:
    case MAINMENU_OPTIONS_SPANISH:
    case MAINMENU_OPTIONS_ITALIAN:
      ChooseLanguage(ctx, menuBar, menuItem);
      break;
    case MAINMENU_OPTIONS_STARTDEFAULT:
    case MAINMENU_OPTIONS_STARTLAST:
      ChooseStartup(ctx, menuBar, menuItem);
      break;
    case MAINMENU_OPTIONS_SAVEONEXIT:
      ToggleSaveOnExit(ctx, menuBar);
      break;
    default:
      break;
  }
}

// The lambdas add the context to the runtime's callback signatures. They hold `ctx` by reference,
// so the context must outlive every call the runtime can make through them. The strings are the
// names under which the runtime looks the callbacks up and must stay as they are even if a
// function is renamed.
void BindOptions(Context& ctx) {
  auto& callbacks = ctx.ui.Callbacks();
  callbacks.Bind("MenuOption",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   MenuOption(ctx, menuBar, item, data, panel);
                 }));
  // OpenPeakTable also calls NbMax directly with EVENT_COMMIT to size the table, so that first
  // sizing does not depend on this binding.
  callbacks.Bind("NbMax", uir::CtrlCallback([&ctx](int panel, int control, int event, void* data,
                                                   int d1, int d2) {
                   return NbMax(ctx, panel, control, event, data, d1, d2);
                 }));
  callbacks.Bind("FinMax",
                 uir::PanelCallback([&ctx](int panel, int event, void* data, int d1, int d2) {
                   return FinMax(ctx, panel, event, data, d1, d2);
                 }));
  callbacks.Bind("ConfigTrace", uir::CtrlCallback([&ctx](int panel, int control, int event,
                                                         void* data, int d1, int d2) {
                   return ConfigTrace(ctx, panel, control, event, data, d1, d2);
                 }));
}

}  // namespace orv
