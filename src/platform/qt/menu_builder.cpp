// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/menu_builder.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/qt/accelerator_text.h"

namespace qtview {

// Turns the run-time's menu trees into Qt menus, and compares two such trees so that a caller can
// skip a refill. fillMenuBar empties the bar and adds a top-level menu per node; fillMenu adds the
// entries below it and calls itself for submenus. The callback is handed down unchanged, so an
// item at any depth reports its own id through it. fillMenu appends without clearing, so it
// expects a fresh menu.
void fillMenu(QMenu* menu, const std::vector<uir::MenuNode>& entries,
              const std::function<void(int item)>& chosen) {
  for (const uir::MenuNode& node : entries) {
    if (node.kind == uir::MenuNode::Kind::Separator) {
      menu->addSeparator();
      continue;
    }
    if (node.kind == uir::MenuNode::Kind::Menu || node.submenuId != 0) {
      QMenu* sub = menu->addMenu(withAccelerator(node.label));
      sub->setEnabled(!node.dimmed);
      fillMenu(sub, node.children, chosen);
      continue;
    }
    QAction* action = menu->addAction(withAccelerator(node.label));
    action->setData(node.id);
    // An unticked item is not made checkable, so Qt does not tick it by itself when it is chosen;
    // a new tick appears when the menu is next filled.
    action->setCheckable(node.checked);
    action->setChecked(node.checked);
    action->setEnabled(!node.dimmed);
    const int id = node.id;
    // The check mark is the model's: Qt would take it off a checked item
    // chosen again, and the model, unchanged, would not put it back.
    const bool checked = node.checked;
    QObject::connect(action, &QAction::triggered, menu, [action, checked, chosen, id] {
      action->setChecked(checked);
      chosen(id);
    });
  }
}

void fillMenuBar(QMenuBar* bar, const uir::MenuBarState& state,
                 const std::function<void(int item)>& chosen) {
  // Without this a refill would add the new menus after the old ones.
  bar->clear();
  for (const uir::MenuNode& node : state.menus) {
    QMenu* menu = bar->addMenu(withAccelerator(node.label));
    menu->setEnabled(!node.dimmed);
    fillMenu(menu, node.children, chosen);
  }
}

// Compares position by position and depth first, so reordered entries count as different. The
// fields tested are those fillMenu reads; a new field that affects the display belongs here too,
// or its changes would not trigger a refill.
bool sameMenus(const std::vector<uir::MenuNode>& a, const std::vector<uir::MenuNode>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const uir::MenuNode& x = a[i];
    const uir::MenuNode& y = b[i];
    if (x.id != y.id || x.kind != y.kind || x.label != y.label || x.checked != y.checked ||
        x.dimmed != y.dimmed || x.submenuId != y.submenuId || !sameMenus(x.children, y.children))
      return false;
  }
  return true;
}

}  // namespace qtview
