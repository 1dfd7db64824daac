// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/qt/accelerator_text.h"
#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Checks that menus, windows and popups follow the run-time's model, and that what the operator
// does comes back as callbacks and model values. The accelerator test only converts text and needs
// no fixture; the others share one that loads and displays the main panel and keeps its menu bar's
// handle. They change the model through ui, settle, and inspect the Qt windows and actions. In the
// other direction they trigger an action, send a key or resize a window, settle again, and read
// the model or the events received.
TEST(AcceleratorText, DoubledUnderscoreMarksTheLetterAndAmpersandsStayLiteral) {
  // Only the first doubled underscore turns into the mark, so "__1 /data/run__2.spn" keeps the one
  // in its file name. Qt reads a single ampersand as the mark, hence a literal one is doubled.
  const std::pair<const char*, const char*> cases[] = {
      {"__File", "&File"},
      {"S__ave Configuration ...", "S&ave Configuration ..."},
      {"Span & Ref", "Span && Ref"},
      {"snake_case", "snake_case"},
      {"__1 /data/run__2.spn", "&1 /data/run__2.spn"},
      {"/data/a__b__c.spn", "/data/a&b__c.spn"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(withAccelerator(in), QString(out)) << in;
  EXPECT_EQ(withoutAccelerator("__1 /data/run__2.spn"), QString("1 /data/run__2.spn"));
}

class Panels : public QtViewTest {
 protected:
  Panels() { ui.DisplayPanel(main); }
  // Searches all actions below the bar in the object tree, whether or not a menu lists them at the
  // moment. The item's id travels in the action's data; isValid() matters because an empty
  // QVariant would read as id 0.
  QAction* actionFor(int item) {
    settle();
    QMenuBar* bar = frontEnd.view().windowFor(main)->findChild<QMenuBar*>();
    if (!bar) return nullptr;
    for (QAction* a : bar->findChildren<QAction*>())
      if (a->data().isValid() && a->data().toInt() == item) return a;
    return nullptr;
  }
  // The item's action in the menus the bar shows now.
  QAction* shownAction(int item) {
    settle();
    QMenuBar* bar = frontEnd.view().windowFor(main)->findChild<QMenuBar*>();
    return bar ? find(bar->actions(), item) : nullptr;
  }
  // Goes depth first through the submenus. An action that opens a menu is only a way down and is
  // never returned itself.
  static QAction* find(const QList<QAction*>& actions, int item) {
    for (QAction* a : actions) {
      if (a->menu()) {
        if (QAction* inner = find(a->menu()->actions(), item)) return inner;
      } else if (a->data().isValid() && a->data().toInt() == item) {
        return a;
      }
    }
    return nullptr;
  }
  // Declared before menu, whose initialiser needs this handle. Both are set before the
  // constructor's body displays the panel.
  int main = load(MAIN);
  int menu = ui.GetPanelMenuBar(main);
};

TEST_F(Panels, MenuBarFollowsChecksDimmingRenamingAndItemsAddedInPlace) {
  ui.SetMenuBarAttribute(menu, MAINMENU_SETUP_DBM, uir::MenuAttr::Checked, 1);
  ui.SetMenuBarAttribute(menu, MAINMENU_FILE_PRINT, uir::MenuAttr::Dimmed, 1);
  ui.SetMenuBarAttribute(menu, MAINMENU_FILE_OPENSPAN, uir::MenuAttr::ItemName,
                         std::string("__Ouvrir Span ..."));
  // The new item goes in before MAINMENU_FILE_RECENT. The id returned is what finds its action
  // below and what the callback must receive.
  const int recent =
      ui.NewMenuItem(menu, MAINMENU_FILE, "trace.spn", MAINMENU_FILE_RECENT, "MenuFichier");
  ASSERT_GT(recent, 0);

  QAction* dbm = actionFor(MAINMENU_SETUP_DBM);
  ASSERT_NE(dbm, nullptr);
  EXPECT_TRUE(dbm->isChecked());
  EXPECT_FALSE(actionFor(MAINMENU_FILE_PRINT)->isEnabled());
  EXPECT_EQ(actionFor(MAINMENU_FILE_OPENSPAN)->text(), QString("&Ouvrir Span ..."));
  // The recent file sits just before the separator that closes the list.
  QAction* added = actionFor(recent);
  ASSERT_NE(added, nullptr);
  auto* fileMenu = qobject_cast<QMenu*>(added->parent());
  ASSERT_NE(fileMenu, nullptr);
  const QList<QAction*> file = fileMenu->actions();
  const qsizetype at = file.indexOf(added);
  ASSERT_GE(at, 0);
  ASSERT_LT(at + 1, file.size());
  EXPECT_TRUE(file[at + 1]->isSeparator());
  EXPECT_EQ(actionFor(MAINMENU_FILE_EXIT), file[at + 2]);

  std::vector<int> chosen;
  // The item was created with this callback name before the binding; choosing it must still reach
  // the function bound here.
  ui.Callbacks().Bind(
      "MenuFichier", uir::MenuCallback([&](int, int item, void*, int) { chosen.push_back(item); }));
  added->trigger();
  settle();
  EXPECT_EQ(chosen, std::vector<int>{recent});
}

// The callbacks keep one check in a group (dBm / dBuV) and flip a toggle
// (save on exit); whatever the operator chooses, the marks shown are the
// model's.
TEST_F(Panels, ChoosingAnItemLeavesTheModelsCheckMarks) {
  ui.Callbacks().Bind("MenuSetup", uir::MenuCallback([&](int bar, int item, void*, int) {
                        for (int unit : {MAINMENU_SETUP_DBM, MAINMENU_SETUP_DBUV})
                          ui.SetMenuBarAttribute(bar, unit, uir::MenuAttr::Checked,
                                                 unit == item ? 1 : 0);
                      }));
  ui.Callbacks().Bind("MenuOption", uir::MenuCallback([&](int bar, int item, void*, int) {
                        // Qt flips a checkable action by itself when it is triggered, so the new
                        // state is worked out from the model's mark and not from the action's.
                        int on = 0;
                        ui.GetMenuBarAttribute(bar, item, uir::MenuAttr::Checked, on);
                        ui.SetMenuBarAttribute(bar, item, uir::MenuAttr::Checked, on ? 0 : 1);
                      }));
  ui.SetMenuBarAttribute(menu, MAINMENU_SETUP_DBUV, uir::MenuAttr::Checked, 1);
  ui.SetMenuBarAttribute(menu, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked, 1);
  struct Case {
    const char* name;
    int chosen;
    bool dbm, dbuv, saveOnExit;  // checked afterwards
  };
  // The cases build on each other: each starts from the marks the one before left, the first from
  // dBuV and save on exit both checked. Choosing the checked unit again leaves the model as it
  // was, yet Qt's own flip would clear the mark on screen, so the view has to put it back.
  const Case cases[] = {
      {"the checked unit again", MAINMENU_SETUP_DBUV, false, true, true},
      {"the other unit", MAINMENU_SETUP_DBM, true, false, true},
      {"that one again", MAINMENU_SETUP_DBM, true, false, true},
      {"a checked toggle", MAINMENU_OPTIONS_SAVEONEXIT, true, false, false},
      {"the toggle again", MAINMENU_OPTIONS_SAVEONEXIT, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looked up anew in each case, so none relies on an action found before an earlier settle.
    QAction* action = shownAction(c.chosen);
    ASSERT_NE(action, nullptr);
    action->trigger();
    settle();
    EXPECT_EQ(shownAction(MAINMENU_SETUP_DBM)->isChecked(), c.dbm);
    EXPECT_EQ(shownAction(MAINMENU_SETUP_DBUV)->isChecked(), c.dbuv);
    EXPECT_EQ(shownAction(MAINMENU_OPTIONS_SAVEONEXIT)->isChecked(), c.saveOnExit);
  }
}

TEST_F(Panels, WindowFollowsTheModelAndOperatorResizeRaisesPanelSized) {
  std::vector<std::tuple<int, int, int>> panelEvents;
  ui.Callbacks().Bind("PanelScan", uir::PanelCallback([&](int, int event, void*, int w, int h) {
                        panelEvents.emplace_back(event, w, h);
                        return 0;
                      }));
  ui.SetPanelAttribute(main, uir::PanelAttr::Sizable, 1);
  ui.SetPanelAttribute(main, uir::PanelAttr::Title, std::string("Stored trace"));
  ui.SetPanelAttribute(main, uir::PanelAttr::Width, 700);
  settle();
  PanelWindow* window = frontEnd.view().windowFor(main);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString("Stored trace"));
  EXPECT_EQ(window->width(), 700);
  EXPECT_TRUE(panelEvents.empty()) << "the program's own resize is no operator event";

  // The window is taller than its panel by the menu bar, and the panel is 620 high here. With a
  // bar of 22 the window is 642 high; resizing it to 422 must then report a panel height of 400.
  const int menuHeight = window->height() - 620;
  window->resize(500, 400 + menuHeight);
  settle();
  ASSERT_EQ(panelEvents.size(), 1u);
  EXPECT_EQ(panelEvents[0], std::make_tuple(uir::EVENT_PANEL_SIZE, 500, 400));
  int width = 0, height = 0;
  ui.GetPanelAttribute(main, uir::PanelAttr::Width, width);
  ui.GetPanelAttribute(main, uir::PanelAttr::Height, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(500, 400));
}

TEST_F(Panels, WindowStateFollowsTheModelBothWays) {
  ui.SetPanelAttribute(main, uir::PanelAttr::Sizable, 1);
  ui.SetPanelAttribute(main, uir::PanelAttr::WindowState, uir::VAL_MAXIMIZE);
  settle();
  PanelWindow* window = frontEnd.view().windowFor(main);
  ASSERT_NE(window, nullptr);
  // windowState() is a set of flags that may hold others, such as the active one, so the bit is
  // tested and not the whole value.
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);

  window->setWindowState(Qt::WindowMinimized);
  settle();
  int state = -1;
  ui.GetPanelAttribute(main, uir::PanelAttr::WindowState, state);
  EXPECT_EQ(state, uir::VAL_MINIMIZE);
}

TEST_F(Panels, SecondaryPanelStaysOverTheMainWindowAndOwnsTheMessagesRaisedFromIt) {
  const int exportPanel = load(EXPORT);
  ui.DisplayPanel(exportPanel);
  settle();
  PanelWindow* mainWindow = frontEnd.view().windowFor(main);
  PanelWindow* exportWindow = frontEnd.view().windowFor(exportPanel);
  ASSERT_NE(exportWindow, nullptr);
  // Owned by the main window: the desktop keeps it in front of it.
  EXPECT_EQ(exportWindow->parentWidget(), mainWindow);
  // A Qt widget with a parent is normally drawn inside it; this one must remain a window of its
  // own.
  EXPECT_TRUE(exportWindow->isWindow());
  // Dialogs belong to the window in use, so dialogParent() has to change with the active window.
  QApplication::setActiveWindow(mainWindow);
  EXPECT_EQ(frontEnd.view().dialogParent(), mainWindow);
  QApplication::setActiveWindow(exportWindow);
  EXPECT_EQ(frontEnd.view().dialogParent(), exportWindow);
}

TEST_F(Panels, EscapeAndReturnWorkThePopupsClosingControl) {
  // The closing controls of the two popups below report to these callbacks.
  record("Presentation");
  record("ConfigTrace");
  struct Case {
    int resource;
    int key;
    CtrlEvent expected;
  };
  // The expected event depends on the panel: a left click for ABOUT, a commit for COLORS.
  // Key_Enter is the keypad's key, so both ways to press Enter are covered.
  const Case cases[] = {
      {ABOUT, Qt::Key_Escape, {ABOUT_OK, uir::EVENT_LEFT_CLICK, 0, 0}},
      {ABOUT, Qt::Key_Return, {ABOUT_OK, uir::EVENT_LEFT_CLICK, 0, 0}},
      {COLORS, Qt::Key_Escape, {COLORS_OK, uir::EVENT_COMMIT, 0, 0}},
      {COLORS, Qt::Key_Enter, {COLORS_OK, uir::EVENT_COMMIT, 0, 0}},
  };
  for (const Case& c : cases) {
    const int panel = load(c.resource, main);
    ui.InstallPopup(panel);
    settle();
    // Drops whatever opening the popup raised, so that only the key can produce the expected
    // event.
    events.clear();
    key(frontEnd.view().windowFor(panel), c.key);
    settle();
    // Searched for anywhere in the list, since the key may raise other events as well.
    EXPECT_NE(std::find(events.begin(), events.end(), c.expected), events.end())
        << "panel " << c.resource << " key " << c.key;
    // The popup is taken down before its panel is discarded, and the next case starts without it.
    ui.RemovePopup(uir::REMOVE_TOP_POPUP);
    ui.DiscardPanel(panel);
  }
  // A panel without a closing control ignores them.
  const int scale = load(SCALEREF, main);
  ui.InstallPopup(scale);
  settle();
  events.clear();
  key(frontEnd.view().windowFor(scale), Qt::Key_Escape);
  settle();
  EXPECT_TRUE(events.empty());
}

TEST_F(Panels, ModalPopupOpensOverItsParentAndGoesWithRemovePopup) {
  const int scale = load(SCALEREF, main);
  ui.InstallPopup(scale);
  settle();
  PanelWindow* popup = frontEnd.view().windowFor(scale);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  // Application modal: Qt keeps input from the other windows while the popup is up.
  EXPECT_EQ(popup->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(popup->parentWidget(), frontEnd.view().windowFor(main));
  ui.RemovePopup(uir::REMOVE_TOP_POPUP);
  settle();
  // RemovePopup takes the popup off the screen but the panel is not discarded here, so the window
  // is asked through the same pointer.
  EXPECT_FALSE(popup->isVisible());
}

}  // namespace
}  // namespace qtview::testing
