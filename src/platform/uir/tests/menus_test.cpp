// SPDX-License-Identifier: GPL-3.0-or-later
// Menu bars: attributes, items made and discarded at run time, popup menus.

#include <algorithm>

#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

// Works on the main panel's menu bar: items are added and removed at run time, attributes are set
// and read back, and choices are delivered to callbacks bound by name. FileMenuIds takes a
// snapshot of the first menu's item numbers, so a test can compare the order before and after a
// change. The last test opens a separate popup menu from a right click and checks that the choice
// reaches the menu callback only after the control callback has finished.
class Menus : public UirTest {
 protected:
  std::vector<int> FileMenuIds() {
    return ui.Read([&](const Model& m) {
      std::vector<int> ids;
      for (const auto& n : m.menuBars.at(bar).menus.at(0).children) ids.push_back(n.id);
      return ids;
    });
  }
  int main = Load(MAIN);
  // Needs the panel handle, so it must stay declared after main: members are initialised in the
  // order they are declared.
  int bar = ui.GetPanelMenuBar(main);
};

TEST_F(Menus, ItemsAreInsertedBeforeAnItemAndDiscarded) {
  const int first =
      ui.NewMenuItem(bar, MAINMENU_FILE, "__1 /tmp/a.cfg", MAINMENU_FILE_RECENT, "MenuFichier");
  const int second =
      ui.NewMenuItem(bar, MAINMENU_FILE, "__2 /tmp/b.spn", MAINMENU_FILE_RECENT, "MenuFichier");
  // Items made at run time are numbered above this constant, so a shared callback can tell them
  // from that item.
  ASSERT_GT(first, MAINMENU_HELP_ABOUT);
  ASSERT_NE(first, second);
  const std::vector<int> withItems = FileMenuIds();
  const auto at = std::find(withItems.begin(), withItems.end(), first);
  // Must hold before the iterator is moved on and read below.
  ASSERT_NE(at, withItems.end());
  // Both items were inserted before the same one, so the later lands between: first, second, then
  // MAINMENU_FILE_RECENT.
  EXPECT_EQ(*(at + 1), second);
  EXPECT_EQ(*(at + 2), MAINMENU_FILE_RECENT);
  std::string name;
  ui.GetMenuBarAttribute(bar, second, MenuAttr::ItemName, name);
  EXPECT_EQ(name, "__2 /tmp/b.spn");

  ASSERT_EQ(ui.DiscardMenuItem(bar, first), 0);
  ASSERT_EQ(ui.DiscardMenuItem(bar, second), 0);
  const std::vector<int> after = FileMenuIds();
  EXPECT_EQ(std::count(after.begin(), after.end(), first), 0);
  EXPECT_EQ(after.size(), withItems.size() - 2);
  EXPECT_EQ(ui.DiscardMenuItem(bar, first), UIE_BAD_MENU_ITEM);
  // No item has the number 999, so there is nothing to insert before.
  EXPECT_EQ(ui.NewMenuItem(bar, MAINMENU_FILE, "x", 999, ""), UIE_BAD_MENU_ITEM);
  // The name is declared, but for controls, and a menu item accepts only a name declared for
  // menus.
  EXPECT_EQ(ui.NewMenuItem(bar, MAINMENU_FILE, "x", MENU_APPEND, "Controle"), UIE_UNKNOWN_CALLBACK);
}

TEST_F(Menus, RunTimeItemCallsItsCallback) {
  std::vector<int> chosen;
  ui.Callbacks().Bind("MenuFichier", MenuCallback([&](int b, int item, void*, int panel) {
                        EXPECT_EQ(b, bar);
                        EXPECT_EQ(panel, main);
                        chosen.push_back(item);
                      }));
  const int item =
      ui.NewMenuItem(bar, MAINMENU_FILE, "__1 a.cfg", MAINMENU_FILE_RECENT, "MenuFichier");
  ASSERT_EQ(ui.OperatorChooseMenuItem(bar, item), 0);
  ui.ProcessSystemEvents();
  // The callback receives the number that NewMenuItem returned, which is how one function can
  // serve several items.
  EXPECT_EQ(chosen, std::vector<int>{item});
}

TEST_F(Menus, CheckDimAndNames) {
  ASSERT_EQ(ui.SetMenuBarAttribute(bar, MAINMENU_SETUP_QPEAK, MenuAttr::Checked, 1), 0);
  ASSERT_EQ(ui.SetMenuBarAttribute(bar, MAINMENU_FILE, MenuAttr::MenuName, "__Fichier"), 0);
  ASSERT_EQ(ui.SetMenuBarAttribute(bar, MAINMENU_FILE_EXIT, MenuAttr::Dimmed, 1), 0);
  int checked = 0;
  std::string menuName;
  ui.GetMenuBarAttribute(bar, MAINMENU_SETUP_QPEAK, MenuAttr::Checked, checked);
  ui.GetMenuBarAttribute(bar, MAINMENU_FILE, MenuAttr::MenuName, menuName);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(menuName, "__Fichier");
  // MAINMENU_FILE is a menu, not an item, so it takes MenuName as above but refuses ItemName.
  EXPECT_EQ(ui.SetMenuBarAttribute(bar, MAINMENU_FILE, MenuAttr::ItemName, "x"), UIE_BAD_ATTRIBUTE);
  // A dimmed item cannot be chosen, and the operator call itself says so.
  EXPECT_EQ(ui.OperatorChooseMenuItem(bar, MAINMENU_FILE_EXIT), UIE_NOT_OPERABLE);
}

TEST_F(Menus, PopupMenuChoiceRunsAfterTheCallerReturns) {
  const int spanMenu = ui.LoadMenuBar(0, "orv7300.uir", SPANMENU);
  std::vector<std::string> order;
  ui.Callbacks().Bind("ModifSpan", MenuCallback([&](int, int item, void*, int panel) {
                        EXPECT_EQ(item, SPANMENU_10MHZ);
                        EXPECT_EQ(panel, main);
                        order.push_back("ModifSpan");
                      }));
  ui.Callbacks().Bind(
      "Curseur", CtrlCallback([&](int panel, int, int event, void*, int top, int left) {
        // The control callback also receives other kinds of event, and only a right click opens
        // the menu.
        if (event != EVENT_RIGHT_CLICK) return 0;
        ui.SetMenuBarAttribute(spanMenu, SPANMENU_100MHZ, MenuAttr::Checked, 1);
        // Must be scripted before RunPopupMenu, which returns the chosen item at once.
        dialogs->AnswerPopupMenu(SPANMENU_10MHZ);
        // The choice is returned here and also sent to "ModifSpan" as an event of its own. That
        // event waits until this callback has returned, so "Curseur" is recorded first.
        EXPECT_EQ(ui.RunPopupMenu(spanMenu, SPANMENU_SPAN, panel, top, left), SPANMENU_10MHZ);
        order.push_back("Curseur");
        return 0;
      }));
  ASSERT_EQ(ui.OperatorRightClick(main, MAIN_GRAPH, 200, 300), 0);
  // Two passes are made because the menu event is only raised while the first one is running.
  ui.ProcessSystemEvents();
  ui.ProcessSystemEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"Curseur", "ModifSpan"}));
  const auto requests = dialogs->Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The click position passes through the callback's top and left into the request for the menu.
  EXPECT_EQ(requests[0].popupMenu.top, 200);
  EXPECT_EQ(requests[0].popupMenu.left, 300);
  EXPECT_TRUE(requests[0].popupMenu.menu.children.at(7).checked);  // 100 MHz shown ticked
}

}  // namespace
}  // namespace uir::testing
