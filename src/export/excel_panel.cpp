// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/excel_panel.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "export/compound_file.h"
#include "export/save_file.h"
#include "export/sheet_source.h"
#include "export/workbook_writer.h"
#include "platform/uir/format.h"
#include "platform/uir/runtime.h"
#include "texts/dialog_texts.h"
#include "texts/error_texts.h"
#include "ui/language/libelles_panneau.h"
#include "ui/setup/wait_cursor.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Drives the export panel in two stages. Start() checks the directory, keeps the template's bytes
// in the Application and only then enables the export button; Exporter_excel() asks for a file
// name, builds the sheet and saves it. A failed write drops the template through Fermeture_Excel()
// and puts the panel back to its first stage. Helpers report failure as a text, empty on success,
// and the callbacks show it. BindExport() connects the callbacks to their names.
constexpr const char* kPanelFile = "orv7300.uir";

void ShowError(Context& ctx, ui::LigneErreur row, const std::string& reason) {
  const int langue = ctx.in.app.langue;
  std::string message(ui::messageErreur(row, langue));
  if (!reason.empty()) message += "\n" + reason;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)), message);
}

void Dim(Context& ctx, std::initializer_list<int> controls, bool dimmed) {
  for (int control : controls) {
    ctx.ui.SetCtrlAttribute(ctx.in.app.Panel[EXPORT], control, uir::CtrlAttr::Dimmed,
                            dimmed ? 1 : 0);
  }
}

// Before "run": the directory may be chosen, nothing exported.
void ShowNotStarted(Context& ctx) {
  Dim(ctx, {EXPORT_RUN, EXPORT_DIRECTORY, EXPORT_BROWSE, EXPORT_QUIT}, false);
  Dim(ctx, {EXPORT_EXPORT}, true);
}

std::string ReadTemplate(const std::filesystem::path& path, xls::Bytes& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return path.string() + ": cannot be read";
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  try {
    // Parsed only to find out now whether the template is usable; the result is dropped, and
    // WriteSheet() parses the kept bytes again for each sheet.
    xls::ReadWorkbookTemplate(bytes);
  } catch (const xls::WorkbookError& e) {
    bytes.clear();
    return path.string() + ": " + e.what();
  }
  return {};
}

void Start(Context& ctx) {
  Application& app = ctx.in.app;
  const int panel = app.Panel[EXPORT];
  ctx.ui.GetCtrlVal(panel, EXPORT_DIRECTORY, app.repExcel);
  if (std::string why = xls::CheckWritableDirectory(app.repExcel); !why.empty()) {
    ShowError(ctx, ui::ErreurRepertoireTravail, why);
    return;
  }
  xls::Bytes bytes;
  const auto path = std::filesystem::path(app.directory) / kExcelTemplate;
  if (std::string why = ReadTemplate(path, bytes); !why.empty()) {
    ShowError(ctx, ui::ErreurLancementExcel, why);
    return;
  }
  // The template and the Excel flag are set only after both checks, so a failed start does not arm
  // the export.
  app.excelTemplate = std::move(bytes);
  ctx.ui.SetCtrlVal(panel, EXPORT_MESSAGE, ui::text(ui::messag_pret, app.langue));
  app.Excel = 1;
  // The directory controls are locked along with "run", so the export goes to the directory just
  // checked.
  Dim(ctx, {EXPORT_RUN, EXPORT_DIRECTORY, EXPORT_BROWSE}, true);
  Dim(ctx, {EXPORT_EXPORT}, false);
  ctx.ui.SetActiveCtrl(panel, EXPORT_EXPORT);
}

void Browse(Context& ctx) {
  Application& app = ctx.in.app;
  uir::DirSelectRequest request;
  request.defaultDirectory = app.repExcel;
  std::string chosen;
  // Anything but a selection leaves the directory as it was.
  if (ctx.ui.DirSelectPopup(request, chosen) != uir::VAL_DIRECTORY_SELECTED) return;
  app.repExcel = chosen;
  ctx.ui.SetCtrlVal(app.Panel[EXPORT], EXPORT_DIRECTORY, app.repExcel);
}

// Holds the sweep while a sheet is taken and gives RunStop back on every exit.
class SweepHold {
 public:
  explicit SweepHold(Settings& s) : s_(s), was_(s.RunStop.load()) {
    // Only a RunStop of 0 is changed. The destructor writes the earlier value back in either case,
    // so a change made to RunStop during the hold does not last.
    if (was_ == 0) s_.RunStop = 1;
  }
  ~SweepHold() { s_.RunStop = was_; }
  // A copy would restore RunStop a second time, at the wrong moment.
  SweepHold(const SweepHold&) = delete;
  SweepHold& operator=(const SweepHold&) = delete;

 private:
  Settings& s_;
  int was_;
};

// The modal progress popup, discarded whatever way the export ends.
class ProgressPopup {
 public:
  ProgressPopup(uir::Runtime& ui, int langue)
      : ui_(ui), panel_(ui.LoadPanel(0, kPanelFile, PROGRESS)) {
    // Without a panel the export still runs, just with no progress shown; show() and the
    // destructor make the same test.
    if (panel_ <= 0) return;
    LibellesPanneau(ui_, panel_, langue);
    ui_.InstallPopup(panel_);
    ui_.ProcessDrawEvents();
  }
  ~ProgressPopup() {
    if (panel_ <= 0) return;
    // The popup is taken down before its panel is discarded.
    ui_.RemovePopup(uir::REMOVE_ALL_POPUPS);
    ui_.DiscardPanel(panel_);
  }
  ProgressPopup(const ProgressPopup&) = delete;
  ProgressPopup& operator=(const ProgressPopup&) = delete;

  void show(int percent) {
    if (panel_ <= 0) return;
    ui_.SetCtrlVal(panel_, PROGRESS_BAR, percent);
    ui_.SetCtrlVal(panel_, PROGRESS_PERCENT, uir::Fmt("%i %%", percent));
    // The export runs inside a callback, so the bar is redrawn here instead of waiting for the
    // callback to return.
    ui_.ProcessDrawEvents();
  }

 private:
  uir::Runtime& ui_;
  int panel_;
};

// Writes the sheet file; the reason when it could not be written.
std::string WriteSheet(Context& ctx, const std::filesystem::path& path) {
  setup::WaitCursor wait(ctx.ui);
  // Declared after the wait cursor and so destroyed before it, on a return or an exception. The
  // modal popup is gone by the time the caller shows an error.
  ProgressPopup progress(ctx.ui, ctx.in.app.langue);
  try {
    const xls::WorkbookTemplate style = xls::ReadWorkbookTemplate(ctx.in.app.excelTemplate);
    const xls::SheetHeading heading = xls::ReadHeading(ctx);
    const xls::SheetTrace trace = xls::CopyTrace(ctx.in);
    const xls::Sheet sheet =
        xls::BuildSheet(heading, trace, [&progress](int p) { progress.show(p); });
    return xls::SaveReplacing(path, xls::WriteWorkbook(style, sheet));
  } catch (const xls::WorkbookError& e) {
    // Covers a template that cannot be parsed and a workbook that cannot be written. Other
    // exceptions pass through, with the popup still removed on the way.
    return path.string() + ": " + e.what();
  }
}

bool ConfirmOverwrite(Context& ctx) {
  const int langue = ctx.in.app.langue;
  const int button = ctx.ui.GenericMessagePopup(std::string(ui::text(ui::titre_feuille, langue)),
                                                std::string(ui::text(ui::messag_ecras, langue)),
                                                std::string(ui::motOui(langue)),
                                                std::string(ui::motNon(langue)), "", 1, 1, 2);
  // Button 1 carries the "yes" label; any other answer keeps the existing file.
  return button == 1;
}

}  // namespace

int Lancer_excel(Context& ctx, int /*panel*/, int control, int event, void* /*callbackData*/,
                 int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  switch (control) {
    case EXPORT_RUN:
      Start(ctx);
      break;
    case EXPORT_QUIT:
      ctx.ui.HidePanel(ctx.in.app.Panel[EXPORT]);
      break;
    case EXPORT_BROWSE:
      Browse(ctx);
      break;
    default:
      break;
  }
  return 0;
}

int Exporter_excel(Context& ctx, int panel, int /*control*/, int event, void* /*callbackData*/,
                   int /*eventData1*/, int /*eventData2*/) {
  if (event != uir::EVENT_COMMIT) return 0;
  Application& app = ctx.in.app;
  // Taken before the first question to the user and kept until the function returns, so the sweep
  // stays held through the overwrite prompt and the writing.
  SweepHold hold(ctx.in.settings);
  ctx.ui.GetCtrlVal(panel, EXPORT_FILENAME, app.nomFeuille);
  if (app.nomFeuille.empty()) {
    ShowError(ctx, ui::ErreurEcritureExcel, "no sheet file name");
    return 0;
  }
  const auto path = std::filesystem::path(app.repExcel) / app.nomFeuille;
  std::error_code ec;
  // With the error code, exists() does not throw; a path that cannot be examined counts as absent
  // and the write goes ahead without a question.
  if (std::filesystem::exists(path, ec) && !ConfirmOverwrite(ctx)) return 0;

  // Quit is dimmed too, so the panel cannot be hidden by that button during the write. Both ways
  // out below enable it again.
  Dim(ctx, {EXPORT_EXPORT, EXPORT_QUIT}, true);
  const std::string why = WriteSheet(ctx, path);
  if (!why.empty()) {
    ShowError(ctx, ui::ErreurEcritureExcel, why);
    // The user has to press "run" again, which repeats the directory and template checks.
    Fermeture_Excel(ctx);
    ShowNotStarted(ctx);
    return 0;
  }
  ctx.ui.SetCtrlVal(panel, EXPORT_MESSAGE, ui::text(ui::messag_fin, app.langue));
  Dim(ctx, {EXPORT_EXPORT, EXPORT_QUIT}, false);
  ctx.ui.SetActiveCtrl(panel, EXPORT_QUIT);
  app.numFeuille += 1;
  // The counter holds the sheets done and the name proposes the next one: after the first export
  // from 0 it is 1, and the name becomes orv7300-2[w3p0].xls.
  app.nomFeuille = uir::Fmt("orv7300-%i[w3p0].xls", app.numFeuille + 1);
  ctx.ui.SetCtrlVal(panel, EXPORT_FILENAME, app.nomFeuille);

  int open = 0;
  ctx.ui.GetCtrlVal(panel, EXPORT_OPENSHEET, open);
  // `path` still names the sheet just written, while app.nomFeuille already holds the next name.
  if (open != 0) ctx.ui.OpenDocument(path.string());
  return 0;
}

int FinExport(Context& ctx, int panel, int event, void* /*callbackData*/, int /*eventData1*/,
              int /*eventData2*/) {
  // Closing only hides the panel, so a loaded template stays ready for the next export.
  if (event == uir::EVENT_CLOSE) ctx.ui.HidePanel(panel);
  return 0;
}

void Fermeture_Excel(Context& ctx) {
  ctx.in.app.excelTemplate.clear();
  // clear() alone keeps the allocation; this asks for the template's memory to be given back.
  ctx.in.app.excelTemplate.shrink_to_fit();
  ctx.in.app.Excel = 0;
}

void BindExport(Context& ctx) {
  auto& callbacks = ctx.ui.Callbacks();
  // The lambdas hold ctx by reference, so it must outlive the bindings.
  callbacks.Bind("Lancer_excel", uir::CtrlCallback([&ctx](int panel, int control, int event,
                                                          void* data, int d1, int d2) {
                   return Lancer_excel(ctx, panel, control, event, data, d1, d2);
                 }));
  callbacks.Bind("Exporter_excel", uir::CtrlCallback([&ctx](int panel, int control, int event,
                                                            void* data, int d1, int d2) {
                   return Exporter_excel(ctx, panel, control, event, data, d1, d2);
                 }));
  callbacks.Bind("FinExport",
                 uir::PanelCallback([&ctx](int panel, int event, void* data, int d1, int d2) {
                   return FinExport(ctx, panel, event, data, d1, d2);
                 }));
}

}  // namespace orv
