// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/changement_langue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/relabel.h"
#include "ui/language/resource_names.h"
#include "ui/language/tests/main_window_fixture.h"

namespace orv::language::testing {
namespace {

class ChangementLangueTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

// Every relabelled menu and item exists in the panel file and reads its
// table's text afterwards, whatever language was shown before.
TEST_P(ChangementLangueTest, RelabelsEveryMenuAndItem) {
  const int langue = GetParam();
  // Relabelling to a different language first, for example 0 when 3 is tested, shows that a text
  // is replaced and not merely left over from the panel file.
  in->app.langue = (langue + 2) % 5;
  Changement_langue(ctx);
  in->app.langue = langue;
  Changement_langue(ctx);

  const auto numbers = ui.Read([&](const uir::Model& m) {
    std::vector<int> found;
    for (const auto& libelle : ui::libellesMenu) {
      // A missing menu bar makes at() throw, so the test cannot pass on an empty lookup.
      found.push_back(MenuNumber(m.menuBars.at(menu()), libelle.constante));
    }
    return found;
  });
  for (std::size_t k = 0; k < ui::libellesMenu.size(); ++k) {
    const auto& libelle = ui::libellesMenu[k];
    SCOPED_TRACE(std::string(libelle.constante));
    // Checked before the label is read, because Changement_langue silently skips names it cannot
    // find.
    ASSERT_NE(numbers[k], 0) << "not in the panel file";
    const std::string expected(ui::text(*libelle.table, langue));
    if (libelle.cible == ui::Cible::NomMenu) {
      EXPECT_EQ(menuLabel(numbers[k]), expected);
    } else {
      EXPECT_EQ(itemLabel(numbers[k]), expected);
    }
  }
}

// The end of Range is exclusive, so the languages run from 0 to 4, matching the modulo 5 above.
INSTANTIATE_TEST_SUITE_P(AllLanguages, ChangementLangueTest, ::testing::Range(0, 5));

TEST_F(MainWindowTest, GermanMenuKeepsAcceleratorsAndSharesSteppingLabels) {
  in->app.langue = 2;
  Changement_langue(ctx);
  // The double underscore marks the letter that follows it as the accelerator, so it must reach
  // the menu unchanged.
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

// The panel file's own menu texts change with the language tables'; the
// language names stay as each language writes itself.
TEST_F(MainWindowTest, PanelFileMenuTextsFollowTheLanguageAtOnce) {
  in->app.menu2 = ui.LoadMenuBar(0, "orv7300.uir", SPANMENU);
  ASSERT_GT(in->app.menu2, 0) << ui.LastLoadError();
  in->app.langue = 0;
  Changement_langue(ctx);
  EXPECT_EQ(menuLabel(MAINMENU_SETUP), "__Réglages");
  EXPECT_EQ(itemLabel(MAINMENU_OPTIONS_PEAKS), "Table des __pics ...");
  EXPECT_EQ(itemLabel(MAINMENU_SETUP_QPEAK), "__Quasi-crête");
  EXPECT_EQ(itemLabel(MAINMENU_OPTIONS_GERMAN), "Deutsch");
  std::string zero;
  ui.GetMenuBarAttribute(in->app.menu2, SPANMENU_ZERO, uir::MenuAttr::ItemName, zero);
  EXPECT_EQ(zero, "Exc. nulle");
  in->app.langue = 1;
  Changement_langue(ctx);
  EXPECT_EQ(menuLabel(MAINMENU_SETUP), "__Setup");
  EXPECT_EQ(itemLabel(MAINMENU_OPTIONS_PEAKS), "__Peak table ...");
}

// The toolkit hears of each change, to put its own dialogs in the language.
TEST_F(MainWindowTest, FrontEndHearsTheLanguage) {
  std::vector<int> heard;
  in->views.frontEnd.languageChanged = [&](int langue) { heard.push_back(langue); };
  for (int langue : {2, 4}) {
    in->app.langue = langue;
    Changement_langue(ctx);
  }
  EXPECT_EQ(heard, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace orv::language::testing
