// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_menus.h"

#include <filesystem>
#include <string>

#include "files/file_messages.h"
#include "platform/uir/runtime.h"
#include "screen/waterfall_settings.h"
#include "texts/error_texts.h"
#include "texts/view_texts.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Carries out the waterfall and image menu items and keeps the waterfall's state between runs.
// Menu callbacks, the closing of the window and the loading of settings meet in SetWaterfallOpen,
// which keeps state, check mark and window in step. Windows and pictures are left to the hooks in
// views.frontEnd, which may be empty when there is no desktop. BindViewMenus ties the procedures
// to their callback names.
std::string Text(const Context& ctx, const ui::TexteLangue& table) {
  return std::string(ui::text(table, ctx.in.app.langue));
}

std::filesystem::path ViewSettingsFile(const Context& ctx) {
  return screen::waterfallSettingsPath(ctx.in.app.rep_ini);
}

}  // namespace

// The state is stored first, so it is right for a later save even without a menu or a desktop.
void SetWaterfallOpen(Context& ctx, bool open) {
  ctx.in.views.waterfallWindow.open = open;
  // A handle of 0 means there is no menu bar to mark.
  if (ctx.in.app.menu != 0) {
    ctx.ui.SetMenuBarAttribute(ctx.in.app.menu, MAINMENU_OPTIONS_WATERFALL, uir::MenuAttr::Checked,
                               open ? 1 : 0);
  }
  // Calling an empty std::function would throw, so the hook is tested first.
  if (ctx.in.views.frontEnd.showWaterfall) ctx.in.views.frontEnd.showWaterfall(open);
}

void MenuWaterfall(Context& ctx, int /*menuBar*/, int /*menuItem*/, void* /*callbackData*/,
                   int /*panel*/) {
  SetWaterfallOpen(ctx, !ctx.in.views.waterfallWindow.open);
}

void MenuImage(Context& ctx, int /*menuBar*/, int /*menuItem*/, void* /*callbackData*/,
               int /*panel*/) {
  uir::FileSelectRequest request;
  request.defaultFileSpec = "*.png";
  request.fileTypeList = "*.png;*.svg";
  request.title = Text(ctx, ui::titre_image);
  request.mode = uir::FileSelectMode::Save;
  request.allowMakeDirectory = true;
  std::string path;
  if (ctx.ui.FileSelectPopup(request, path) == uir::VAL_NO_FILE_SELECTED) return;
  // A name without an extension gets the default one.
  if (std::filesystem::path(path).extension().empty()) path += ".png";
  // Stays as the explanation when no writer is hooked in; a writer that fails can replace it with
  // its own.
  std::string reason = "this program has no desktop to draw the graph with";
  const auto& write = ctx.in.views.frontEnd.writeImage;
  ctx.ui.SetWaitCursor(true);
  const bool written = write && write(path, reason);
  // Put back before the popup, so the operator does not answer it under a wait cursor.
  ctx.ui.SetWaitCursor(false);
  if (!written) {
    ctx.ui.MessagePopup(Text(ctx, ui::titre_erreur), Text(ctx, ui::erreur_image) + "\n" + reason);
  }
}

void BindViewMenus(Context& ctx) {
  auto& callbacks = ctx.ui.Callbacks();
  // The callbacks hold ctx by reference, so it must live as long as they can be called.
  callbacks.Bind("MenuWaterfall",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   MenuWaterfall(ctx, menuBar, item, data, panel);
                 }));
  callbacks.Bind("MenuImage",
                 uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                   MenuImage(ctx, menuBar, item, data, panel);
                 }));
}

void LoadViewSettings(Context& ctx) {
  screen::WaterfallWindowState& window = ctx.in.views.waterfallWindow;
  window = screen::readWaterfallSettings(ViewSettingsFile(ctx));
  // The history gets its length before the window is opened on it.
  ctx.in.views.waterfall.setCapacity(window.rows);
  // The flag is already set by the read; this call adds the check mark and shows the window, so
  // the menu and the hooks must be in place by now.
  if (window.open) SetWaterfallOpen(ctx, true);
}

void SaveViewSettings(Context& ctx) {
  std::string reason;
  const std::filesystem::path file = ViewSettingsFile(ctx);
  // Said as a settings file that cannot be saved is said.
  if (!screen::writeWaterfallSettings(file, ctx.in.views.waterfallWindow, reason)) {
    files::ReportFileError(ctx, files::FileError::CannotWrite, file.string());
  }
}

}  // namespace orv
