// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/changement_langue.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/language/resource_names.h"
#include "ui/language/tests/main_window_fixture.h"
#include "texts/relabel.h"

namespace orv::language::testing {
namespace {

class ChangementLangueTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

// Every relabelled menu and item exists in the panel file and reads its
// table's text afterwards, whatever language was shown before.
TEST_P(ChangementLangueTest, RelabelsEveryMenuAndItem) {
  const int langue = GetParam();
  in->app.langue = (langue + 2) % 5;
  Changement_langue(ctx);
  in->app.langue = langue;
  Changement_langue(ctx);

  const auto numbers = ui.Read([&](const uir::Model& m) {
    std::vector<int> found;
    for (const auto& libelle : ui::libellesMenu) {
      found.push_back(MenuNumber(m.menuBars.at(menu()), libelle.constante));
    }
    return found;
  });
  for (std::size_t k = 0; k < ui::libellesMenu.size(); ++k) {
    const auto& libelle = ui::libellesMenu[k];
    SCOPED_TRACE(std::string(libelle.constante));
    ASSERT_NE(numbers[k], 0) << "not in the panel file";
    const std::string expected(ui::text(*libelle.table, langue));
    if (libelle.cible == ui::Cible::NomMenu) {
      EXPECT_EQ(menuLabel(numbers[k]), expected);
    } else {
      EXPECT_EQ(itemLabel(numbers[k]), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ChangementLangueTest, ::testing::Range(0, 5));

TEST_F(MainWindowTest, GermanMenuKeepsAcceleratorsAndSharesSteppingLabels) {
  in->app.langue = 2;
  Changement_langue(ctx);
  EXPECT_EQ(itemLabel(MAINMENU_FILE_OPENSPAN), "Sp__an öffnen ...");
  EXPECT_EQ(menuLabel(MAINMENU_OPTIONS), "__Optionen");
  for (int item : {MAINMENU_SETUP_SPANBACK, MAINMENU_SETUP_SWEEPBACK}) {
    EXPECT_EQ(itemLabel(item), "Zurück");
  }
  for (int item : {MAINMENU_SETUP_SPANNEXT, MAINMENU_SETUP_SWEEPNEXT}) {
    EXPECT_EQ(itemLabel(item), "Vor");
  }
  // The default configuration text labels both its File and Startup items.
  EXPECT_EQ(itemLabel(MAINMENU_FILE_DEFAULT), "__Standardkonfiguration");
  EXPECT_EQ(itemLabel(MAINMENU_OPTIONS_STARTDEFAULT), "__Standardkonfiguration");
}

TEST_F(MainWindowTest, LabelsThePanelFileKeepsAreLeftAlone) {
  const std::string setup = menuLabel(MAINMENU_SETUP);
  const std::string peaks = itemLabel(MAINMENU_OPTIONS_PEAKS);
  in->app.langue = 0;
  Changement_langue(ctx);
  EXPECT_EQ(menuLabel(MAINMENU_SETUP), setup);
  EXPECT_EQ(itemLabel(MAINMENU_OPTIONS_PEAKS), peaks);
}

}  // namespace
}  // namespace orv::language::testing
