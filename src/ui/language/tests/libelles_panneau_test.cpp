// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/libelles_panneau.h"

#include <gtest/gtest.h>

#include "ui/language/tests/main_window_fixture.h"
#include "texts/relabel.h"

namespace orv::language::testing {
namespace {

// Each panel text of the tables lands on a panel of the panel file.
TEST_F(MainWindowTest, EveryPanelTextFindsItsTarget) {
  int set = LibellesPanneau(ui, in->app.Panel[EXPORT], 1);
  for (int resource : {PEAKS, COLORS, SCALEREF}) {
    const int panel = ui.LoadPanel(resource == PEAKS ? 0 : main(), "orv7300.uir", resource);
    ASSERT_GT(panel, 0) << ui.LastLoadError();
    set += LibellesPanneau(ui, panel, 1);
  }
  EXPECT_EQ(set, static_cast<int>(ui::libellesPanneaux.size()));
}

TEST_F(MainWindowTest, ExportPanelTakesTheLanguageAsked) {
  const int panel = in->app.Panel[EXPORT];
  EXPECT_EQ(LibellesPanneau(ui, panel, 3), 8);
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
  EXPECT_EQ(LibellesPanneau(ui, colors, 4), 1);
  EXPECT_EQ(title(colors), "Configurazione");
}

}  // namespace
}  // namespace orv::language::testing
