// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settings_store.h"

#include <string>
#include <system_error>

#include "files/configuration_state.h"
#include "files/file_io.h"
#include "files/file_locations.h"
#include "files/file_messages.h"
#include "files/formats/settings_text.h"
#include "files/formats/text_lines.h"
#include "files/formats/web_address_text.h"
#include "files/lecture_config.h"
#include "files/recent_files.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "texts/error_texts.h"
#include "uir_constants.h"

namespace orv::files {
namespace {

// In `langue` order.
constexpr int kLanguageItems[] = {MAINMENU_OPTIONS_FRENCH, MAINMENU_OPTIONS_ENGLISH,
                                  MAINMENU_OPTIONS_GERMAN, MAINMENU_OPTIONS_SPANISH,
                                  MAINMENU_OPTIONS_ITALIAN};
// A window dragged above the screen comes back at this top.
constexpr int kTopWhenAbove = 10;

// `saveOnExit` is not filled in, as its state lives in the menu's check mark, not in the
// instrument. A field added here must be added to Adopt as well, or it would be saved but not
// restored.
SettingsValues Present(const Instrument& in) {
  SettingsValues v;
  v.OptDemar = in.app.OptDemar;
  v.styleTrace = in.display.styleTrace;
  v.repExcel = in.app.repExcel;
  v.colorTrace = in.display.colorTrace;
  v.langue = in.app.langue;
  v.rep = in.app.rep;
  v.nom = in.app.nom;
  return v;
}

void Adopt(Instrument& in, const SettingsValues& v) {
  in.app.OptDemar = v.OptDemar;
  in.display.styleTrace = v.styleTrace;
  in.app.repExcel = v.repExcel;
  in.display.colorTrace = v.colorTrace;
  in.app.langue = v.langue;
  in.app.rep = v.rep;
  in.app.nom = v.nom;
}

// The message uses the language in force, so the caller sets `langue` first.
void ReportSettingsMissing(Context& ctx) {
  const int langue = ctx.in.app.langue;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      std::string(ui::messageErreur(ui::ErreurFichierIni, langue)));
}

void PlaceWindow(Context& ctx) {
  const int main = ctx.in.app.Panel[MAIN];
  const auto& rep = ctx.in.app.rep;
  // `rep` holds top, left, height, width and window state, in that order. Position and size are
  // applied only to a window that is neither zoomed nor minimised.
  if (rep[4] != uir::VAL_NO_ZOOM) {
    for (int state : {rep[4], uir::VAL_MINIMIZE, rep[4]})
      ctx.ui.SetPanelAttribute(main, uir::PanelAttr::WindowState, state);
  } else {
    ctx.ui.SetPanelPos(main, rep[0], rep[1]);
    ctx.ui.SetPanelAttribute(main, uir::PanelAttr::Height, rep[2]);
    ctx.ui.SetPanelAttribute(main, uir::PanelAttr::Width, rep[3]);
  }
  // The panel callback is given a size event by hand once the geometry is set, so that it works
  // from the final size.
  if (auto panelScan = ctx.ui.Callbacks().Panel("PanelScan"))
    panelScan(main, uir::EVENT_PANEL_SIZE, nullptr, 0, 0);
}

// The two start-up items exclude each other: OptDemar 0 checks the default configuration, 1 the
// last one.
void CheckChoices(Context& ctx, int saveOnExit) {
  const int menu = ctx.in.app.menu;
  const int optDemar = ctx.in.app.OptDemar;
  ctx.ui.SetMenuBarAttribute(menu, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked, saveOnExit);
  ctx.ui.SetMenuBarAttribute(menu, MAINMENU_OPTIONS_STARTDEFAULT, uir::MenuAttr::Checked,
                             optDemar == 0 ? 1 : 0);
  ctx.ui.SetMenuBarAttribute(menu, MAINMENU_OPTIONS_STARTLAST, uir::MenuAttr::Checked,
                             optDemar == 1 ? 1 : 0);
}

void TakeWindowGeometry(Context& ctx) {
  const int main = ctx.in.app.Panel[MAIN];
  auto& rep = ctx.in.app.rep;
  ctx.ui.GetPanelAttribute(main, uir::PanelAttr::Top, rep[0]);
  ctx.ui.GetPanelAttribute(main, uir::PanelAttr::Left, rep[1]);
  ctx.ui.GetPanelAttribute(main, uir::PanelAttr::Height, rep[2]);
  ctx.ui.GetPanelAttribute(main, uir::PanelAttr::Width, rep[3]);
  ctx.ui.GetPanelAttribute(main, uir::PanelAttr::WindowState, rep[4]);
  // Only the top is corrected: -5 becomes 10, while a negative left edge is kept.
  if (rep[0] < 0) rep[0] = kTopWhenAbove;
}

void Save(Context& ctx, const std::filesystem::path& path, const std::string& bytes) {
  ReportFileError(ctx, ReplaceFile(path, bytes), path.string());
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& programDirectory,
                                       bool simulatedModule) {
  // The parentheses are needed, since `/` binds tighter than `?:`.
  return WritableFilesDirectory(programDirectory) /
         (simulatedModule ? kSimulatedSettingsFileName : kSettingsFileName);
}

// Depends on `rep_ini`, which must be set before this is called; its directory is the one used.
std::filesystem::path StartupConfigurationPath(const Application& app) {
  return std::filesystem::path(app.rep_ini).parent_path() /
         (app.simulatedModule ? kSimulatedStartupConfigurationName : kStartupConfigurationName);
}

// The name is the same for the real and the simulated analyser, unlike those of the two files
// above.
std::filesystem::path WebAddressFilePath(const Application& app) {
  return std::filesystem::path(app.rep_ini).parent_path() / kWebAddressFileName;
}

void LoadWebAddresses(Application& app, std::ostream& notes) {
  // Reset first, so that the early return below leaves the built-in addresses in place.
  app.web = {};
  const std::filesystem::path path = WebAddressFilePath(app);
  std::string bytes;
  if (ReadWholeFile(path, bytes) != FileError::None) {
    std::error_code unknown;  // a file that cannot even be looked at counts as absent
    // An absent file is normal and passes silently; one that exists but cannot be read gets a
    // note.
    if (std::filesystem::exists(path, unknown))
      notes << path.string() << ": cannot be read, ignored\n";
    return;
  }
  WebAddressesRead read = ParseWebAddresses(bytes);
  for (const auto& line : read.ignored) notes << path.string() << ": " << line << ", ignored\n";
  app.web = std::move(read.values);
}

// The recent entries are not part of this text; SaveAtExit appends them through FormatRecentLines.
std::string Sauvegarde_Ini(const Instrument& in) {
  return FormatSettingsLines(Present(in));
}

void Charge_config(Context& ctx, const std::filesystem::path& path) {
  Instrument& in = ctx.in;
  // With the slots at 0, RebuildRecentItems below discards nothing and only makes new items.
  in.app.fichierMenu = {};
  std::string bytes;
  // Starts as incomplete, so a file that cannot be read takes the same branch as one that breaks
  // off early.
  SettingsRead read{Present(in), false};
  if (ReadWholeFile(path, bytes) == FileError::None) read = ParseSettings(bytes, read.values);
  if (read.complete) {
    Adopt(in, read.values);
  } else {
    // The language found, even in an incomplete file, is set before the message so that the
    // message appears in it. Adopt then replaces it with the default language.
    in.app.langue = read.values.langue;
    ReportSettingsMissing(ctx);
    SettingsValues defaults;
    defaults.repExcel =
        DefaultExportDirectory(in.app.directory, std::filesystem::path(path).parent_path())
            .string();
    Adopt(in, defaults);
    // CheckChoices below takes `saveOnExit` from `read.values`, so these must become the defaults
    // too.
    read.values = defaults;
    // Must follow Adopt, because the text is built from the instrument's present values.
    Save(ctx, path, Sauvegarde_Ini(in));
  }
  PlaceWindow(ctx);
  CheckChoices(ctx, read.values.saveOnExit);
  RebuildRecentItems(ctx);
  // Replays the language item as if chosen from the menu. `langue` indexes the table directly and
  // must be 0 to 4; 2 picks German.
  CallMenuCallback(ctx.ui, in.app.menu, kLanguageItems[in.app.langue], in.app.Panel[MAIN]);
  in.app.Excel = 0;
  in.app.numFeuille = 0;
}

void LoadStartupConfiguration(Context& ctx) {
  std::string bytes;
  // An unreadable file is not reported; the built-in configuration simply takes its place.
  if (ReadWholeFile(StartupConfigurationPath(ctx.in.app), bytes) != FileError::None) {
    LoadDefaultConfiguration(ctx);
    return;
  }
  Lecture_config(ctx, ParseConfiguration(SplitLines(bytes), CaptureConfiguration(ctx.in)));
}

void SaveAtExit(Context& ctx) {
  Application& app = ctx.in.app;
  const std::filesystem::path path = app.rep_ini;
  int saveOnExit = 0;
  // The check mark itself is the saved choice: CheckChoices sets it at start-up and it is read
  // back here.
  ctx.ui.GetMenuBarAttribute(app.menu, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked,
                             saveOnExit);
  if (saveOnExit != 0) {
    // Comes before formatting, which copies `rep`; otherwise the geometry from start-up would be
    // written. With saving off the window is not measured.
    TakeWindowGeometry(ctx);
    Save(ctx, path, Sauvegarde_Ini(ctx.in) + FormatRecentLines(app.nom));
  } else {
    // Only an existing file is brought up to date, as before.
    std::string old;
    // The old bytes are the base for the new text, into which go the present start-up choice and
    // recent list. If the file cannot be read, nothing is written or reported.
    if (ReadWholeFile(path, old) == FileError::None)
      Save(ctx, path, WithSavingOff(old, app.OptDemar, app.nom));
  }
  // Does not depend on the save-on-exit choice: with OptDemar at 1 the next start needs this
  // configuration either way.
  if (app.OptDemar == 1) Save(ctx, StartupConfigurationPath(app), SauveConfig(ctx.in));
}

}  // namespace orv::files
