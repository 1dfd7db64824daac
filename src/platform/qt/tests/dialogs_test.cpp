// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/qt/generic_popup.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_translations.h"
#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Checks the wording and answers of popups, the language of Qt's file dialog and printing to a
// PDF. A popup call returns only once its dialog is closed, so the popup and file dialog tests
// first give whenShown a way to find the dialog and an action to run on it. That action runs while
// the call is still waiting, notes what it sees in captured locals and closes the dialog; the
// checks follow when the call has returned. The text test calls popupText directly and needs no
// fixture.
class Dialogs : public QtViewTest {};

// Buttons are numbered from 1, and the popup's answer uses the same numbers.
struct KeyAnswer {
  int key;
  int enterButton;
  int escapeButton;
  int expected;
};

// A no-break space keeps "?" or "!" from wrapping onto a line of its own. The blank before the
// mark is the one replaced: the three after "!" stay ordinary, and a mark with no blank before it
// is left alone.
TEST(PopupText, MarksAfterABlankStayWithTheirWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"quit ORV7300 ?\n", "quit ORV7300\u00A0?\n"},
      {"File already exists !   Replace existing file ?",
       "File already exists\u00A0!   Replace existing file\u00A0?"},
      {"Voulez-vous l'écraser ?", "Voulez-vous l'écraser\u00A0?"},
      {"no blank? stays", "no blank? stays"},
      {"? at the start", "? at the start"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(popupText(in), QString::fromUtf8(out)) << in;
}

TEST_F(Dialogs, GenericPopupAnswersEnterAndEscapeWithTheDesignatedButtons) {
  // The last two rows swap the roles. Button 1 is the active one throughout, so in the third row
  // Enter must answer 2 although the focus is on 1.
  const KeyAnswer cases[] = {
      {Qt::Key_Return, 1, 2, 1},
      {Qt::Key_Escape, 1, 2, 2},
      {Qt::Key_Return, 2, 1, 2},
      {Qt::Key_Escape, 2, 1, 1},
  };
  for (const KeyAnswer& c : cases) {
    QStringList order;
    whenShown([] { return QApplication::activeModalWidget(); },
              [&order, key = c.key](QWidget* popup) {
                // Looks for three buttons though the third label is empty: if one were made for
                // it, its text would join the list and fail the comparison with Yes and No.
                for (int i = 1; i <= 3; ++i)
                  if (auto* b = popup->findChild<QPushButton*>(QStringLiteral("button%1").arg(i)))
                    order << b->text();
                // The focus sits on the active button, which must not steal Enter.
                QWidget* focus = popup->focusWidget() ? popup->focusWidget() : popup;
                // Qualified because the captured key code hides the fixture's key() inside this
                // lambda.
                Dialogs::key(focus, key);
              });
    const int answer = ui.GenericMessagePopup("Quit", "Really?", "Yes", "No", "", 1, c.enterButton,
                                              c.escapeButton);
    EXPECT_EQ(answer, c.expected) << "key " << c.key << " enter " << c.enterButton;
    EXPECT_EQ(order, (QStringList{"Yes", "No"}));
  }
}

// Qt's own dialogs speak the operator's language, from Qt's translation
// files, and go back to English with it.
TEST_F(Dialogs, FileDialogButtonsFollowTheLanguage) {
  const char* cancel[] = {"Annuler", "Cancel", "Abbrechen", "Cancelar", "Annulla"};
  // The closing 1 comes after Italian, so it shows that a loaded translation is really taken out
  // again.
  for (int langue : {0, 1, 2, 3, 4, 1}) {
    SCOPED_TRACE(langue);
    ASSERT_TRUE(frontEnd.setLanguage(langue))
        << QtTranslations::directory().toStdString() << " lacks "
        << QtTranslations::fileFor(langue).toStdString();
    QString shown;
    whenShown([] { return QApplication::activeModalWidget(); },
              [&shown](QWidget* dialog) {
                if (auto* box = dialog->findChild<QDialogButtonBox*>())
                  if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) shown = b->text();
                // Closing the dialog is what lets FileSelectPopup return.
                qobject_cast<QDialog*>(dialog)->reject();
              });
    uir::FileSelectRequest request;
    request.defaultFileSpec = "*.spn";
    request.title = "Open";
    std::string path;
    ui.FileSelectPopup(request, path);
    // Button texts can carry "&" as the shortcut marker, which is not part of the word.
    EXPECT_EQ(shown.remove(QLatin1Char('&')).toStdString(), cancel[langue]);
  }
  // A language number the program does not know is English, as everywhere.
  EXPECT_TRUE(QtTranslations::fileFor(99).isEmpty());
}

TEST_F(Dialogs, PanelPrintsToPdfWithoutAPrinter) {
  const int main = load(MAIN);
  ui.DisplayPanel(main);
  settle();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("main.pdf");
  // With a file set, PrintPanel must not stop for a dialog even though it is called with true:
  // nothing is arranged here to answer one.
  frontEnd.dialogs().setPrintFile(pdf.toStdString());
  EXPECT_EQ(ui.PrintPanel(main, true), 0);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

}  // namespace
}  // namespace qtview::testing
