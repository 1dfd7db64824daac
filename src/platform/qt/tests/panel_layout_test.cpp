// SPDX-License-Identifier: GPL-3.0-or-later
// Every panel in every language as the operator sees it: no control or label
// runs into another, and no text is cut off. The longest language decides.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "qt_fixture.h"
#include "texts/langue.h"
#include "ui/language/libelles_panneau.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

constexpr const char* kLanguages[] = {"French", "English", "German", "Spanish", "Italian"};

// The longest texts the program writes into the fixed-width readouts.
struct Readout {
  int panel;
  int control;
  const char* text;
};
constexpr Readout kLongestReadouts[] = {
    {MAIN, MAIN_CURSOR2FREQ, "1000.00 MHz"},  {MAIN, MAIN_CURSOR2LEVEL, "-100.0 dB\xC2\xB5V"},
    {MAIN, MAIN_CURSOR3FREQ, "1000.00 MHz"},  {MAIN, MAIN_CURSOR3LEVEL, "-100.0 dB\xC2\xB5V"},
    {MAIN, MAIN_DELTAFREQ, "1000.00 MHz"},    {MAIN, MAIN_DELTALEVEL, " 100.0 dB"},
    {PEAKS, PEAKS_FREQ1, "10 : 1000.00 MHz"}, {PEAKS, PEAKS_LEVEL1, "-100.0 dB"},
};

class PanelLayout : public QtViewTest {
 protected:
  // Visible widgets on the panel's canvas: controls and their labels.
  static std::vector<QWidget*> shownWidgets(PanelWindow* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->parentWidget() == nullptr || w->parentWidget()->parentWidget() != window) continue;
      if (w->isVisibleTo(window) && !w->geometry().isEmpty()) out.push_back(w);
    }
    return out;
  }
  static QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
  }
  // Room a widget needs for its whole text; a button's frame takes some.
  static int neededWidth(QWidget* w) {
    const QString text = textOf(w);
    if (text.isEmpty()) return 0;
    const int frame = qobject_cast<QAbstractButton*>(w) ? 12 : 0;
    return w->fontMetrics().horizontalAdvance(text) + frame;
  }
  // Texts need a little air between them to read as two.
  static QRect withAir(QWidget* w) {
    return textOf(w).isEmpty() ? w->geometry() : w->geometry().adjusted(-kAir, 0, kAir, 0);
  }
  static constexpr int kAir = 2;

  // Room a ring shows its entry in, beside its arrow.
  static int entryRoom(QComboBox* ring) {
    QStyleOptionComboBox option;
    option.initFrom(ring);
    option.editable = false;
    option.frame = true;
    return ring->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ring)
        .width();
  }
};

TEST_F(PanelLayout, NoTextRunsIntoAnotherOrIsCutOffInAnyLanguage) {
  for (int resource : {EXPORT, PEAKS, ABOUT, SCALEREF, MAIN, COLORS, PROGRESS, RECORD}) {
    for (int langue = 0; langue < 5; ++langue) {
      SCOPED_TRACE(::testing::Message() << "panel " << resource << ", " << kLanguages[langue]);
      const int panel = load(resource);
      orv::LibellesPanneau(ui, panel, langue);
      for (const Readout& r : kLongestReadouts)
        if (r.panel == resource) ui.SetCtrlVal(panel, r.control, r.text);
      if (resource == MAIN) {
        ui.SetCtrlAttribute(panel, MAIN_MAXLEVEL, uir::CtrlAttr::LabelText, "dB\xC2\xB5V");
        ui.SetCtrlAttribute(panel, MAIN_CURSORLEVEL, uir::CtrlAttr::LabelText, "dB\xC2\xB5V");
        for (int c : {MAIN_CURSOR2TRACE, MAIN_CURSOR3TRACE, MAIN_MEMMODE, MAIN_REMOTE})
          ui.SetCtrlAttribute(panel, c, uir::CtrlAttr::Visible, 1);
      }
      ui.DisplayPanel(panel);
      settle();
      PanelWindow* window = frontEnd.view().windowFor(panel);
      ASSERT_NE(window, nullptr);
      const std::vector<QWidget*> shown = shownWidgets(window);
      const int panelWidth = window->width();
      for (QWidget* w : shown) {
        const QRect g = w->geometry();
        const QString text = textOf(w);
        if (text.isEmpty()) continue;  // the graph's frame reaches past the panel's edges
        EXPECT_GE(g.left(), 0) << text.toStdString();
        EXPECT_LE(g.right(), panelWidth - 1) << text.toStdString() << " leaves the panel";
        EXPECT_LE(neededWidth(w), g.width()) << "\"" << text.toStdString() << "\" is cut off";
      }
      for (QWidget* w : shown) {
        auto* ring = qobject_cast<QComboBox*>(w);
        if (!ring) continue;
        for (int i = 0; i < ring->count(); ++i)
          EXPECT_LE(ring->fontMetrics().horizontalAdvance(ring->itemText(i)), entryRoom(ring))
              << "ring entry \"" << ring->itemText(i).toStdString() << "\" is cut off";
      }
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
          // The graph carries the memory handle on its plot area by design.
          const bool handleOnGraph = (shown[i]->geometry().contains(shown[j]->geometry()) ||
                                      shown[j]->geometry().contains(shown[i]->geometry())) &&
                                     (textOf(shown[i]).isEmpty() && textOf(shown[j]).isEmpty());
          if (handleOnGraph) continue;
          EXPECT_FALSE(withAir(shown[i]).intersects(withAir(shown[j])))
              << "\"" << textOf(shown[i]).toStdString() << "\" and \""
              << textOf(shown[j]).toStdString() << "\" overlap";
        }
      ui.DiscardPanel(panel);
      settle();
    }
  }
}

}  // namespace
}  // namespace qtview::testing
