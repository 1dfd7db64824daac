// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/menu_fichier.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "files/file_commands.h"
#include "files/file_messages.h"
#include "files/lecture_config.h"
#include "files/recent_files.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "texts/dialog_texts.h"
#include "texts/error_texts.h"
#include "texts/file_texts.h"
#include "texts/latin1.h"
#include "texts/main_title.h"
#include "uir_constants.h"

namespace orv::files {
namespace {

// Turns a File menu choice into a file operation: a dialog yields a path, where an empty string
// means cancelled, and the path goes to a load or save routine whose FileError is handed to
// ReportFileError. A load that succeeds goes on to Memo_fichier, which puts the file at the head
// of the recent list; the save commands here make no such call. Recent items run the same load
// functions as the dialogs, picked by the file's extension.
constexpr std::string_view kSpanExtension = ".spn";
constexpr std::string_view kConfigurationExtension = ".cfg";

std::string Pattern(std::string_view extension) {
  std::string pattern = "*";
  pattern += extension;
  return pattern;
}

std::string Text(const ui::TexteLangue& table, int langue) {
  return std::string(ui::text(table, langue));
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed. "/data/A.SPN" gives ".spn"; a name without an
// extension gives "".
std::string LowerExtension(std::string_view path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Opening: an existing file of the type, or "" when cancelled.
std::string ChooseFileToOpen(Context& ctx, std::string_view extension) {
  uir::FileSelectRequest request;
  request.defaultFileSpec = request.fileTypeList = Pattern(extension);
  request.title = Text(ui::ouvrir, ctx.in.app.langue);
  request.mode = uir::FileSelectMode::Load;
  request.allowMakeDirectory = false;
  std::string path;
  // Whatever the popup returns other than an existing file counts as cancelled.
  if (ctx.ui.FileSelectPopup(request, path) != uir::VAL_EXISTING_FILE_SELECTED) return {};
  return path;
}

// Saving: the name chosen, with the extension added when the operator typed
// none; an existing file only after "Yes" to the overwrite question, "No"
// asks again. "" when cancelled.
std::string ChooseFileToSave(Context& ctx, std::string_view extension) {
  const int langue = ctx.in.app.langue;
  uir::FileSelectRequest request;
  request.defaultFileSpec = request.fileTypeList = Pattern(extension);
  request.title = Text(ui::enregist, langue);
  request.mode = uir::FileSelectMode::Save;
  request.allowMakeDirectory = true;
  for (;;) {
    std::string path;
    // Unlike in opening, only "no file" ends the dialog here: a new name and an existing one both
    // go on to the checks below.
    if (ctx.ui.FileSelectPopup(request, path) == uir::VAL_NO_FILE_SELECTED) return {};
    // Must come before the existence test, which has to look at the final name: "trace" is tested
    // and returned as "trace.spn", while "trace.txt" stays as typed.
    if (std::filesystem::path(path).extension().empty()) path += extension;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return path;
    const int answer = ctx.ui.GenericMessagePopup(request.title, Text(ui::confir2, langue),
                                                  std::string(ui::motOui(langue)),
                                                  std::string(ui::motNon(langue)), "", 2, 2, 2);
    // Button 1 is "Yes". With another answer the loop shows the file dialog again.
    if (answer == 1) return path;
  }
}

// The wait cursor while a file is written.
void Write(Context& ctx, const std::string& path,
           FileError (*save)(Context&, const std::filesystem::path&)) {
  // The cursor is reset before the result is reported, so an error message does not appear under
  // the wait cursor.
  ctx.ui.SetWaitCursor(true);
  const FileError error = save(ctx, path);
  ctx.ui.SetWaitCursor(false);
  ReportFileError(ctx, error, path);
}

void OpenConfiguration(Context& ctx, const std::string& path) {
  const FileError error = LoadConfigurationFile(ctx, path);
  ReportFileError(ctx, error, path);
  // Only a file that loaded enters the recent list.
  if (error == FileError::None) Memo_fichier(ctx, path);
}

void SaveSpan(Context& ctx) {
  auto& runStop = ctx.in.settings.RunStop;
  // The trace holds still while the operator chooses.
  const int wasHeld = runStop.load();
  if (wasHeld == 0) runStop = 1;
  const std::string path = ChooseFileToSave(ctx, kSpanExtension);
  // Put back on cancel too. A running trace goes 0, 1, 0; one the operator had already held stays
  // at 1 throughout.
  runStop = wasHeld;
  if (!path.empty()) Write(ctx, path, &SaveSpanFile);
}

void OpenRecent(Context& ctx, std::size_t place) {
  // This has to be a copy: RecentPath returns a view into the `nom` entry, and Memo_fichier
  // rewrites those entries while the path is still in use.
  const std::string path(RecentPath(ctx.in.app.nom[place]));
  std::error_code ignored;
  // A file that has since been removed is passed over without a message, and its entry stays in
  // the list.
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return;
  const std::string extension = LowerExtension(path);
  if (extension == kConfigurationExtension) {
    OpenConfiguration(ctx, path);
  } else if (extension == kSpanExtension) {
    LectureFichierSpn(ctx, path);
  }
}

}  // namespace

void LectureFichierSpn(Context& ctx, std::string_view path) {
  const std::string name(path);
  const SpanLoad load = LoadSpanFile(ctx, name);
  ReportFileError(ctx, load.error, name);
  // Leaving here keeps the recent list and the window title as they were after a failed load.
  if (load.error != FileError::None) return;
  Memo_fichier(ctx, name);
  const std::string shown = std::filesystem::path(name).filename().string();
  ctx.ui.SetPanelAttribute(
      ctx.in.app.Panel[MAIN], uir::PanelAttr::Title,
      ui::mainTitle(ctx.in.app.simulatedModule, ctx.in.app.langue, ui::utf8FromFileText(shown)));
  // An incomplete trace still counts as loaded: it is already listed and named in the title when
  // this message appears.
  if (!load.complete) {
    const int langue = ctx.in.app.langue;
    ctx.ui.MessagePopup(Text(ui::titre_erreur, langue), Text(ui::trace_incomplete, langue));
  }
}

void MenuFichier(Context& ctx, int /*menuBar*/, int menuItem, void* /*callbackData*/, int panel) {
  switch (menuItem) {
    case MAINMENU_FILE_OPENSPAN:
      if (const std::string path = ChooseFileToOpen(ctx, kSpanExtension); !path.empty())
        LectureFichierSpn(ctx, path);
      break;
    case MAINMENU_FILE_SAVESPAN:
      SaveSpan(ctx);
      break;
    case MAINMENU_FILE_OPENCONFIG:
      if (const std::string path = ChooseFileToOpen(ctx, kConfigurationExtension); !path.empty())
        OpenConfiguration(ctx, path);
      break;
    case MAINMENU_FILE_SAVECONFIG:
      if (const std::string path = ChooseFileToSave(ctx, kConfigurationExtension); !path.empty())
        Write(ctx, path, &SaveConfigurationFile);
      break;
    case MAINMENU_FILE_DEFAULT:
      LoadDefaultConfiguration(ctx);
      // Comes after the load because Lecture_config can replay an averaging item of its own; this
      // way "none" is the last choice applied.
      CallMenuCallback(ctx.ui, ctx.in.app.menu, MAINMENU_SETUP_AVGNONE, panel);
      break;
    case MAINMENU_FILE_PRINT:
      ctx.ui.PrintPanel(ctx.in.app.Panel[MAIN], true);
      break;
    case MAINMENU_FILE_EXIT:
      // Quitting sends the main panel's callback a close event, so the menu item runs the same
      // code as closing the window. With no callback bound under that name, nothing happens.
      if (auto panelScan = ctx.ui.Callbacks().Panel("PanelScan"))
        panelScan(ctx.in.app.Panel[MAIN], uir::EVENT_CLOSE, nullptr, 0, 0);
      break;
    default:
      // Recent items get their ids at run time, so they cannot be case labels; their place is
      // looked up instead, and an unknown id is ignored.
      if (const auto place = RecentPlaceOf(ctx.in.app, menuItem)) OpenRecent(ctx, *place);
      break;
  }
}

void BindMenuFichier(Context& ctx) {
  // The lambda holds `ctx` by reference, so the context must outlive the binding.
  // RebuildRecentItems gives its items this same callback name.
  ctx.ui.Callbacks().Bind("MenuFichier",
                          uir::MenuCallback([&ctx](int menuBar, int item, void* data, int panel) {
                            MenuFichier(ctx, menuBar, item, data, panel);
                          }));
}

}  // namespace orv::files
