// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/qt/generic_popup.h"
#include "platform/qt/qt_dialog_host.h"
#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

class Dialogs : public QtViewTest {};

struct KeyAnswer {
  int key;
  int enterButton;
  int escapeButton;
  int expected;
};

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
                for (int i = 1; i <= 3; ++i)
                  if (auto* b = popup->findChild<QPushButton*>(QStringLiteral("button%1").arg(i)))
                    order << b->text();
                // The focus sits on the active button, which must not steal Enter.
                QWidget* focus = popup->focusWidget() ? popup->focusWidget() : popup;
                Dialogs::key(focus, key);
              });
    const int answer = ui.GenericMessagePopup("Quit", "Really?", "Yes", "No", "", 1, c.enterButton,
                                              c.escapeButton);
    EXPECT_EQ(answer, c.expected) << "key " << c.key << " enter " << c.enterButton;
    EXPECT_EQ(order, (QStringList{"Yes", "No"}));
  }
}

TEST_F(Dialogs, PanelPrintsToPdfWithoutAPrinter) {
  const int main = load(MAIN);
  ui.DisplayPanel(main);
  settle();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("main.pdf");
  frontEnd.dialogs().setPrintFile(pdf.toStdString());
  EXPECT_EQ(ui.PrintPanel(main, true), 0);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

}  // namespace
}  // namespace qtview::testing
