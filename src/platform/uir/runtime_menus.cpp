// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: menu bars, their items and popup menus.

#include <algorithm>

#include "platform/uir/resource_file.h"
#include "platform/uir/runtime.h"
#include "platform/uir/value_convert.h"

namespace uir {

using detail::AsInt;
using detail::AsString;

namespace {

// The node numbered id anywhere in the tree, or null.
template <class Nodes>
auto FindNode(Nodes& nodes, int id) -> decltype(&nodes[0]) {
  // Tests a node before descending into its children, so if an id occurs twice the first one in
  // reading order wins. The decltype return type hands back a const pointer for a const tree and a
  // mutable one otherwise, which lets the getters and setters share the search.
  for (auto& n : nodes) {
    if (n.id == id) return &n;
    if (auto* inner = FindNode(n.children, id)) return inner;
  }
  return nullptr;
}

// The entries of menu or submenu `menu`, or null.
std::vector<MenuNode>* EntriesOf(std::vector<MenuNode>& nodes, int menu) {
  for (auto& n : nodes) {
    // A menu is matched by its own id, a submenu by the submenuId of the node that opens it.
    // Without the test for 0, asking for menu 0 would match the first node whose submenuId is 0.
    if ((n.kind == MenuNode::Kind::Menu && n.id == menu) || (n.submenuId == menu && menu != 0)) {
      return &n.children;
    }
    if (auto* inner = EntriesOf(n.children, menu)) return inner;
  }
  return nullptr;
}

// Removes the node together with everything below it. The erase invalidates the iterators of this
// vector, so the function has to return at once instead of going on with the loop.
bool EraseNode(std::vector<MenuNode>& nodes, int id) {
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    if (it->id == id) {
      nodes.erase(it);
      return true;
    }
    if (EraseNode(it->children, id)) return true;
  }
  return false;
}

}  // namespace

// A number that is missing or names a menu gives an empty name, the same result as an item without
// a callback. The caller holds mutex_, since the node pointer is only good while the tree cannot
// change.
std::string Runtime::MenuCallbackNameLocked(const MenuBarState& bar, int item) const {
  const MenuNode* node = FindNode(bar.menus, item);
  return node && node->kind == MenuNode::Kind::Item ? node->callback : std::string();
}

bool Runtime::MenuItemExistsLocked(const MenuBarState& bar, int item) const {
  const MenuNode* node = FindNode(bar.menus, item);
  return node && node->kind == MenuNode::Kind::Item;
}

// Looks at the node's own flag only: an item inside a dimmed menu is not reported as dimmed, and a
// missing item gives false. OperatorChooseMenuItem therefore tests for existence first.
bool Runtime::MenuItemDimmedLocked(const MenuBarState& bar, int item) const {
  const MenuNode* node = FindNode(bar.menus, item);
  return node && node->dimmed;
}

int Runtime::LoadMenuBar(int panel, const std::string& file, int resource) {
  ResourceFile rf;
  // The file is read before the lock is taken, so other threads can go on using the model
  // meanwhile.
  if (const int status = ReadResource(file, rf); status < 0) return status;
  std::unique_lock lock(mutex_);
  PanelState* p = nullptr;
  if (panel != 0 && !(p = FindPanel(panel))) return UIE_BAD_PANEL;
  auto it = rf.menuBars.find(resource);
  if (it == rf.menuBars.end()) {
    lastLoadError_ = file + ": no menu bar with resource number " + std::to_string(resource);
    return UIE_NO_SUCH_RESOURCE;
  }
  const int handle = AddMenuBarLocked(it->second, panel);
  if (p) {
    // A panel has one menu bar at a time. The previous bar leaves the model here, and its handle
    // with it, so a caller must go on with the handle returned now.
    if (p->menuBar != 0) model_.menuBars.erase(p->menuBar);
    p->menuBar = handle;
  }
  Changed(lock);
  return handle;
}

int Runtime::DiscardMenuBar(int menuBar) {
  std::unique_lock lock(mutex_);
  MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  // The panel's link is cleared while bar can still be read; after the erase the pointer dangles.
  // A bar loaded for panel 0 has no such link to clear.
  if (PanelState* p = FindPanel(bar->panel)) p->menuBar = 0;
  model_.menuBars.erase(menuBar);
  Changed(lock);
  return 0;
}

int Runtime::SetMenuBarAttribute(int menuBar, int item, MenuAttr attr, const Value& value) {
  std::unique_lock lock(mutex_);
  MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  // Menus and items are searched by the same number, so the kind of the node found decides below
  // which attributes are accepted.
  MenuNode* node = FindNode(bar->menus, item);
  if (!node) return UIE_BAD_MENU_ITEM;
  const bool isMenu = node->kind == MenuNode::Kind::Menu;
  switch (attr) {
    case MenuAttr::Checked:
    case MenuAttr::Dimmed: {
      const auto v = AsInt(value);
      if (!v) return UIE_BAD_VALUE_TYPE;
      // Menus can be dimmed but not checked. The value's type is tested first, so text given for
      // Checked on a menu reports UIE_BAD_VALUE_TYPE.
      if (attr == MenuAttr::Checked && isMenu) return UIE_BAD_ATTRIBUTE;
      (attr == MenuAttr::Checked ? node->checked : node->dimmed) = *v != 0;
      break;
    }
    case MenuAttr::ItemName:
    case MenuAttr::MenuName: {
      const std::string* text = AsString(value);
      if (!text) return UIE_BAD_VALUE_TYPE;
      // MenuName goes with menus and ItemName with items; the two tests must agree. ItemName on a
      // menu compares false with true and is refused, while ItemName on an item compares false
      // with false and passes.
      if ((attr == MenuAttr::MenuName) != isMenu) return UIE_BAD_ATTRIBUTE;
      node->label = *text;
      break;
    }
  }
  Changed(lock);
  return 0;
}

int Runtime::GetMenuBarAttribute(int menuBar, int item, MenuAttr attr, int& out) const {
  std::lock_guard lock(mutex_);
  const MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  const MenuNode* node = FindNode(bar->menus, item);
  if (!node) return UIE_BAD_MENU_ITEM;
  if (attr == MenuAttr::Checked) {
    out = node->checked ? 1 : 0;
  } else if (attr == MenuAttr::Dimmed) {
    out = node->dimmed ? 1 : 0;
  } else {
    // Names are read through the string overload, which in turn refuses Checked and Dimmed with
    // the same status. On failure out keeps its former content.
    return UIE_BAD_VALUE_TYPE;
  }
  return 0;
}

int Runtime::GetMenuBarAttribute(int menuBar, int item, MenuAttr attr, std::string& out) const {
  std::lock_guard lock(mutex_);
  const MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  const MenuNode* node = FindNode(bar->menus, item);
  if (!node) return UIE_BAD_MENU_ITEM;
  if (attr != MenuAttr::ItemName && attr != MenuAttr::MenuName) return UIE_BAD_VALUE_TYPE;
  if ((attr == MenuAttr::MenuName) != (node->kind == MenuNode::Kind::Menu)) {
    return UIE_BAD_ATTRIBUTE;
  }
  out = node->label;
  return 0;
}

int Runtime::NewMenuItem(int menuBar, int menu, std::string label, int before,
                         const std::string& callback) {
  // An empty name is accepted and makes an item without a callback; a name that is given must be
  // declared as a menu callback.
  if (!callback.empty() && callbacks_.KindOf(callback) != CallbackKind::Menu) {
    return UIE_UNKNOWN_CALLBACK;
  }
  std::unique_lock lock(mutex_);
  MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  std::vector<MenuNode>* entries = EntriesOf(bar->menus, menu);
  if (!entries) return UIE_BAD_MENU_ITEM;
  auto at = entries->end();
  if (before != MENU_APPEND) {
    // Only the direct entries of this menu are searched, so a number from one of its submenus is
    // refused. With entries 4 and 7, before = 7 inserts between them.
    at = std::find_if(entries->begin(), entries->end(),
                      [before](const MenuNode& n) { return n.id == before; });
    if (at == entries->end()) return UIE_BAD_MENU_ITEM;
  }
  MenuNode node;
  // The number is taken after the last check, so a refused call uses none up.
  node.id = bar->nextItemId++;
  node.kind = MenuNode::Kind::Item;
  node.label = std::move(label);
  node.callback = callback;
  const int id = node.id;
  entries->insert(at, std::move(node));
  Changed(lock);
  return id;
}

int Runtime::DiscardMenuItem(int menuBar, int item) {
  std::unique_lock lock(mutex_);
  MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  if (!EraseNode(bar->menus, item)) return UIE_BAD_MENU_ITEM;
  Changed(lock);
  return 0;
}

int Runtime::RunPopupMenu(int menuBar, int menu, int panel, int top, int left) {
  std::unique_lock lock(mutex_);
  const MenuBarState* bar = FindMenuBar(menuBar);
  if (!bar) return UIE_BAD_MENUBAR;
  const MenuNode* node = FindNode(bar->menus, menu);
  if (!node || node->kind != MenuNode::Kind::Menu) return UIE_BAD_MENU_ITEM;
  // The request carries its own copy of the menu, because the lock is released before the host is
  // called and the bar may change while the popup is open.
  PopupMenuRequest request{*node, panel, top, left};
  auto host = dialogs_;
  lock.unlock();
  const int item = host->PopupMenu(request);
  if (item <= 0) return 0;
  // The answer is checked against the copy that was shown, not the present bar. The search covers
  // submenus too; a dimmed entry or a menu heading counts as no choice and gives 0.
  const MenuNode* chosen = FindNode(request.menu.children, item);
  if (!chosen || chosen->kind != MenuNode::Kind::Item || chosen->dimmed) return 0;
  Event e;
  e.target = Event::Target::Menu;
  e.menuBar = menuBar;
  e.item = item;
  e.panel = panel;
  Enqueue(e);
  return item;
}

}  // namespace uir
