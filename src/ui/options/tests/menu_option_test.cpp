// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/options/tests/options_fixture.h"

namespace orv::options::testing {
namespace {

// Exercises the Options menu item by item and compares the check marks, the instrument's settings
// and the visible controls afterwards. The two arrays list groups in which one item at a time may
// be checked; checkedAmong reduces a group to its checked items, so one comparison catches both a
// missing mark and a surplus one. Most tests act through choose(), while the last calls MenuOption
// directly with numbers that have no case. The order of choices within a test matters, since each
// starts from the state the previous one left.
constexpr int kMemoryItems[] = {MAINMENU_OPTIONS_MEMOFF, MAINMENU_OPTIONS_MEMREF,
                                MAINMENU_OPTIONS_MEMSPANREF, MAINMENU_OPTIONS_MEMMAX};
constexpr int kLanguageItems[] = {MAINMENU_OPTIONS_FRENCH, MAINMENU_OPTIONS_ENGLISH,
                                  MAINMENU_OPTIONS_GERMAN, MAINMENU_OPTIONS_SPANISH,
                                  MAINMENU_OPTIONS_ITALIAN};

class MenuOptionTest : public OptionsTest {
 protected:
  // Keeps the order of `items`, so the result can be compared directly with an expected vector.
  std::vector<int> checkedAmong(std::span<const int> items) const {
    std::vector<int> on;
    for (int item : items) {
      if (checked(item)) on.push_back(item);
    }
    return on;
  }
};

TEST_F(MenuOptionTest, MemoryModesKeepExactlyOneCheckMark) {
  // What each step must leave behind. Turning the memory off clears plotM but keeps typMem: after
  // MEMMAX sets it to 2, the MEMOFF step still expects 2.
  struct Step {
    int item;
    int plotM;
    int typMem;
  };
  // Choosing a mode while another is active, then off, then a mode again.
  for (const Step& step :
       {Step{MAINMENU_OPTIONS_MEMREF, 1, 0}, Step{MAINMENU_OPTIONS_MEMMAX, 1, 2},
        Step{MAINMENU_OPTIONS_MEMOFF, 0, 2}, Step{MAINMENU_OPTIONS_MEMSPANREF, 1, 1}}) {
    // Names the item in a failure message, since all steps share the same expectations.
    SCOPED_TRACE(step.item);
    choose(step.item);
    EXPECT_EQ(checkedAmong(kMemoryItems), std::vector<int>{step.item});
    EXPECT_EQ(in->settings.plotM, step.plotM);
    EXPECT_EQ(in->settings.typMem, step.typMem);
    // The offset handle is shown just while the memory trace is plotted, so its visibility equals
    // plotM.
    EXPECT_EQ(ctrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Visible), step.plotM);
  }
}

TEST_F(MenuOptionTest, RemoteItemTogglesTheFileAndItsIndicator) {
  // Two choices in a row: the first switches the option on, the second off again.
  for (int expected : {1, 0}) {
    choose(MAINMENU_OPTIONS_REMOTE);
    EXPECT_EQ(in->settings.OptMem, expected);
    EXPECT_EQ(checked(MAINMENU_OPTIONS_REMOTE), expected == 1);
    EXPECT_EQ(ctrlAttribute(main(), MAIN_REMOTE, uir::CtrlAttr::Visible), expected);
  }
}

TEST_F(MenuOptionTest, LanguageItemMovesTheCheckMarkAndRelabelsUnderTheWaitCursor) {
  // Stays empty until the German label is seen, so the final comparison with true fails both when
  // the relabelling never shows and when it happens without the wait cursor.
  std::optional<bool> waitedWhileRelabelling;
  ui.SetChangeListener([&] {
    ui.Read([&](const uir::Model& m) {
      for (const auto& node : m.menuBars.at(menu()).menus) {
        // Only the first sighting is recorded. The label is still German when the wait cursor is
        // cleared, and a later notification would otherwise overwrite the result with false.
        if (node.id == MAINMENU_FILE && node.label == "__Datei" && !waitedWhileRelabelling) {
          waitedWhileRelabelling = m.waitCursor;
        }
      }
    });
  });
  choose(MAINMENU_OPTIONS_GERMAN);
  // The listener refers to a local variable while `ui` belongs to the fixture, so it is removed
  // before the test returns.
  ui.SetChangeListener({});

  EXPECT_EQ(in->app.langue, 2);
  EXPECT_EQ(checkedAmong(kLanguageItems), std::vector<int>{MAINMENU_OPTIONS_GERMAN});
  EXPECT_EQ(itemLabel(MAINMENU_FILE_OPENSPAN), "Sp__an öffnen ...");
  EXPECT_EQ(waitedWhileRelabelling, true);
  EXPECT_FALSE(ui.Read([](const uir::Model& m) { return m.waitCursor; }));
}

TEST_F(MenuOptionTest, EveryLanguageItemSetsItsLanguage) {
  // ChooseLanguage computes langue as the item minus MAINMENU_OPTIONS_FRENCH, so this holds only
  // while the five item numbers are consecutive and in this order; the Spanish item, for example,
  // must give 3.
  for (int langue = 0; langue < 5; ++langue) {
    choose(kLanguageItems[langue]);
    EXPECT_EQ(in->app.langue, langue);
    EXPECT_EQ(checkedAmong(kLanguageItems), std::vector<int>{kLanguageItems[langue]});
  }
}

// The settings file may leave langue and the check marks disagreeing; the
// choice still leaves one mark.
TEST_F(MenuOptionTest, LanguageChoiceRepairsAStrayCheckMark) {
  // Puts langue at odds with the menu. The choice goes by the item alone and rewrites every mark
  // of the group, so the old value has no influence.
  in->app.langue = 3;
  choose(MAINMENU_OPTIONS_FRENCH);
  EXPECT_EQ(checkedAmong(kLanguageItems), std::vector<int>{MAINMENU_OPTIONS_FRENCH});
}

TEST_F(MenuOptionTest, ChoosingTheActiveLanguageChangesNothingVisible) {
  choose(MAINMENU_OPTIONS_ITALIAN);
  // A copy of the menu bars, taken once Italian is already active, so the second choice should
  // find nothing to alter.
  const auto before = ui.Read([](const uir::Model& m) { return m.menuBars; });
  choose(MAINMENU_OPTIONS_ITALIAN);
  const auto after = ui.Read([](const uir::Model& m) { return m.menuBars; });
  ASSERT_EQ(before.size(), after.size());
  // Flattens a menu bar depth first into label and check mark pairs, which limits the comparison
  // to what the user can see in the menus.
  const auto labels = [](const uir::MenuBarState& bar) {
    std::vector<std::pair<std::string, bool>> out;
    // A lambda cannot name itself in its own body, so it receives itself as `self` to descend into
    // submenus.
    const auto walk = [&](auto&& self, const std::vector<uir::MenuNode>& nodes) -> void {
      for (const auto& n : nodes) {
        out.emplace_back(n.label, n.checked);
        self(self, n.children);
      }
    };
    walk(walk, bar.menus);
    return out;
  };
  EXPECT_EQ(labels(before.at(menu())), labels(after.at(menu())));
}

TEST_F(MenuOptionTest, StartupChoiceChecksOneItemAndSetsOptDemar) {
  choose(MAINMENU_OPTIONS_STARTLAST);
  EXPECT_EQ(in->app.OptDemar, 1);
  EXPECT_TRUE(checked(MAINMENU_OPTIONS_STARTLAST));
  EXPECT_FALSE(checked(MAINMENU_OPTIONS_STARTDEFAULT));
  choose(MAINMENU_OPTIONS_STARTDEFAULT);
  EXPECT_EQ(in->app.OptDemar, 0);
  EXPECT_TRUE(checked(MAINMENU_OPTIONS_STARTDEFAULT));
  EXPECT_FALSE(checked(MAINMENU_OPTIONS_STARTLAST));
}

TEST_F(MenuOptionTest, SaveOnExitTogglesItsCheckMarkOnly) {
  // The starting state is read and not assumed; two toggles must lead back to it.
  const bool initially = checked(MAINMENU_OPTIONS_SAVEONEXIT);
  choose(MAINMENU_OPTIONS_SAVEONEXIT);
  EXPECT_EQ(checked(MAINMENU_OPTIONS_SAVEONEXIT), !initially);
  choose(MAINMENU_OPTIONS_SAVEONEXIT);
  EXPECT_EQ(checked(MAINMENU_OPTIONS_SAVEONEXIT), initially);
}

// Separators, submenu headers and other menus' numbers reaching MenuOption.
TEST_F(MenuOptionTest, ItemsWithoutAnOptionsMeaningChangeNothing) {
  // An unchanged revision shows that the calls left the interface model alone, without comparing
  // it piece by piece.
  const auto revision = [&] { return ui.Read([](const uir::Model& m) { return m.revision; }); };
  const auto before = revision();
  for (int item : {MAINMENU_OPTIONS_SEPARATOR1, MAINMENU_OPTIONS_MEMORY, MAINMENU_OPTIONS_LANGUAGE,
                   MAINMENU_SETUP_RUNSTOP, 0, 1000}) {
    MenuOption(ctx, menu(), item, nullptr, main());
  }
  EXPECT_EQ(revision(), before);
}

}  // namespace
}  // namespace orv::options::testing
