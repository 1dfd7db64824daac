// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_dialog_host.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/generic_popup.h"
#include "platform/qt/menu_builder.h"
#include "platform/qt/panel_window.h"
#include "platform/qt/qt_view.h"
#include "platform/uir/events.h"
#include "platform/uir/status.h"

namespace qtview {

namespace {

// Answers the run-time's requests for messages, popups, file and directory choices, popup menus
// and printing with Qt dialogs. Each request calls view_.sync() first, then runs its dialog
// modally and returns the operator's answer as the run-time's own codes. Cancelling a file or
// directory choice gives a default-constructed answer. PopupMenu and PrintPanel also look up the
// panel's window, for placing the menu and as the source of the picture.
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Tells a filter such as "*.dat" from a file name such as "a.dat"; SelectFile treats the two
// differently.
bool isPattern(const QString& spec) {
  return spec.contains(u'*') || spec.contains(u'?');
}

}  // namespace

void QtDialogHost::Message(const std::string& title, const std::string& message) {
  view_.sync();
  QMessageBox box(QMessageBox::NoIcon, qs(title), popupText(message), QMessageBox::Ok,
                  view_.dialogParent());
  box.exec();
}

int QtDialogHost::Generic(const uir::GenericPopupRequest& request) {
  view_.sync();
  GenericPopup popup(request, view_.dialogParent());
  return popup.exec();
}

uir::FileSelectAnswer QtDialogHost::SelectFile(const uir::FileSelectRequest& request) {
  view_.sync();
  QFileDialog dialog(view_.dialogParent(), qs(request.title), qs(request.defaultDirectory));
  // The caller asks about overwriting in its own words.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  if (!request.fileTypeList.empty()) filters << qs(request.fileTypeList);
  // The catch-all filter comes last, so the caller's file type leads the list and other files can
  // still be reached.
  filters << QStringLiteral("*");
  dialog.setNameFilters(filters);
  const QString spec = qs(request.defaultFileSpec);
  // A pattern is used to choose among the name filters; a plain name is preselected as the file.
  if (isPattern(spec))
    dialog.selectNameFilter(spec);
  else if (!spec.isEmpty())
    dialog.selectFile(spec);
  if (request.mode == uir::FileSelectMode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Load insists on a file that exists, while the remaining modes also accept a new name.
    dialog.setFileMode(request.mode == uir::FileSelectMode::Load ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().first();
  // The code depends on whether the path exists at this moment, which lets the caller decide about
  // overwriting.
  return {QFileInfo::exists(path) ? uir::VAL_EXISTING_FILE_SELECTED : uir::VAL_NEW_FILE_SELECTED,
          path.toStdString()};
}

uir::DirSelectAnswer QtDialogHost::SelectDirectory(const uir::DirSelectRequest& request) {
  view_.sync();
  const QString dir = QFileDialog::getExistingDirectory(
      view_.dialogParent(), qs(request.title), qs(request.defaultDirectory),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (dir.isEmpty()) return {};
  return {uir::VAL_DIRECTORY_SELECTED, dir.toStdString()};
}

int QtDialogHost::PopupMenu(const uir::PopupMenuRequest& request) {
  view_.sync();
  // Stays 0 when the menu is dismissed without a choice. The callback may refer to this local
  // because exec returns before it goes out of scope.
  int chosen = 0;
  QMenu menu(view_.dialogParent());
  fillMenu(&menu, request.menu.children, [&chosen](int item) { chosen = item; });
  const PanelWindow* window = view_.windowFor(request.panel);
  // Without a window for the panel there is no origin for the coordinates, so the menu opens at
  // the mouse pointer.
  menu.exec(window ? window->panelToGlobal(request.top, request.left) : QCursor::pos());
  return chosen;
}

int QtDialogHost::PrintPanel(const uir::PanelState& panel, bool showDialog) {
  view_.sync();
  PanelWindow* window = view_.windowFor(panel.handle);
  if (!window) return uir::UIE_BAD_PANEL;
  QPrinter printer(QPrinter::HighResolution);
  // A set print file takes precedence over showDialog: the page goes to that PDF and the operator
  // is not asked.
  if (!printFile_.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qs(printFile_));
  } else if (showDialog) {
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted) return 0;  // the operator changed their mind
  }
  // Grabs the whole window, menu bar included, after the print dialog has closed.
  const QPixmap picture = window->grab();
  QPainter painter;
  // begin fails when the printer cannot start, for example when the output file cannot be written.
  if (!painter.begin(&printer)) return uir::UIE_FILE;
  const QRect page = painter.viewport();
  QSize size = picture.size();
  // Fits the picture to the page without distortion, enlarging if needed: 800 by 600 on a page of
  // 4000 by 6000 becomes 4000 by 3000, placed at the top left.
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect(page.topLeft(), size), picture);
  painter.end();
  return 0;
}

}  // namespace qtview
