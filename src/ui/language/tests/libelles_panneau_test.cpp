// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/libelles_panneau.h"

#include <gtest/gtest.h>

#include "texts/relabel.h"
#include "ui/language/tests/main_window_fixture.h"

namespace orv::language::testing {
namespace {

// Each panel text of the tables lands on a panel of the panel file.
TEST_F(MainWindowTest, EveryPanelTextFindsItsTarget) {
  // The return value counts the table entries applied to a panel, so the sum over the panels can
  // be checked against the combined size of both tables.
  int set = LibellesPanneau(ui, in->app.Panel[EXPORT], 1) + LibellesPanneau(ui, main(), 1);
  for (int resource : {PEAKS, COLORS, SCALEREF, ABOUT, PROGRESS, RECORD}) {
    // These three are loaded as children of the main panel, as OpenColors does for COLORS; the
    // others get parent 0, as OpenPeakTable does for PEAKS.
    const bool child = resource == COLORS || resource == SCALEREF || resource == RECORD;
    const int panel = ui.LoadPanel(child ? main() : 0, "orv7300.uir", resource);
    ASSERT_GT(panel, 0) << ui.LastLoadError();
    set += LibellesPanneau(ui, panel, 1);
  }
  EXPECT_EQ(set,
            static_cast<int>(ui::libellesPanneaux.size() + ui::libellesPanneauxFichier.size()));
}

// The main panel's own labels, and the one word among the span ring's
// entries, which keeps its value and stays the entry shown.
TEST_F(MainWindowTest, MainPanelTakesTheLanguageAsked) {
  // Value 0 belongs to the zero-span entry, so selecting it first lets GetCtrlIndex below find
  // where that entry sits in the ring.
  ASSERT_EQ(ui.SetCtrlVal(main(), MAIN_SPAN, 0), 0);
  LibellesPanneau(ui, main(), 2);
  EXPECT_EQ(label(main(), MAIN_CENTER), "Mitte (MHz)");
  EXPECT_EQ(label(main(), MAIN_RBW), "Auflöse-BW");
  EXPECT_EQ(label(main(), MAIN_RUNSTOP), "Start/Halt");
  std::string entry;
  // Starting at -1 keeps an output that was not written from passing as the expected value 0.
  int index = -1, value = -1;
  ui.GetCtrlIndex(main(), MAIN_SPAN, index);
  ui.GetLabelFromIndex(main(), MAIN_SPAN, index, entry);
  ui.GetCtrlVal(main(), MAIN_SPAN, value);
  EXPECT_EQ(entry, "Zero Span");
  EXPECT_EQ(value, 0);
  ui.GetLabelFromIndex(main(), MAIN_SPAN, 0, entry);
  EXPECT_EQ(entry, "1000 MHz");
  // Going back to English from German must also work; here only the case of one letter tells the
  // two texts apart.
  LibellesPanneau(ui, main(), 1);
  ui.GetLabelFromIndex(main(), MAIN_SPAN, index, entry);
  EXPECT_EQ(entry, "Zero span");
}

TEST_F(MainWindowTest, ExportPanelTakesTheLanguageAsked) {
  const int panel = in->app.Panel[EXPORT];
  // Nine is the title plus the eight control labels checked below.
  EXPECT_EQ(LibellesPanneau(ui, panel, 3), 9);
  EXPECT_EQ(title(panel), "Exportar a EXCEL");
  EXPECT_EQ(label(panel, EXPORT_BROWSE), "Recorrer");
  EXPECT_EQ(label(panel, EXPORT_DIRECTORY), "Directorio de trabajo");
  EXPECT_EQ(label(panel, EXPORT_RUN), "__Lanzar");
  EXPECT_EQ(label(panel, EXPORT_EXPORT), "Exportar");
  EXPECT_EQ(label(panel, EXPORT_QUIT), "Salir");
  EXPECT_EQ(label(panel, EXPORT_FILENAME), "Hoja (*.XLS)");
  EXPECT_EQ(label(panel, EXPORT_MESSAGE), "Mensaje");
  EXPECT_EQ(label(panel, EXPORT_OPENSHEET), "Abrir la hoja después de exportar");
}

TEST_F(MainWindowTest, PanelTitleComesFromItsTable) {
  const int colors = ui.LoadPanel(main(), "orv7300.uir", COLORS);
  LibellesPanneau(ui, colors, 4);
  EXPECT_EQ(title(colors), "Configurazione");
  std::string style;
  // The ring's entries are translated along with the title. Indices start at 0, so 6 is the
  // seventh style.
  ui.GetLabelFromIndex(colors, COLORS_STYLE, 6, style);
  EXPECT_EQ(style, "Barre verticali");
}

}  // namespace
}  // namespace orv::language::testing
