// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/resource_names.h"

#include <vector>

#include "platform/uir/model.h"

namespace orv::language {
namespace {

// Looks names up by linear search and returns the first match. Menus are walked depth first, a
// node before its children; 0 from a subtree means "not in there" and lets the search go on to the
// next sibling.
int find(const std::vector<uir::MenuNode>& nodes, std::string_view constName) {
  for (const auto& node : nodes) {
    if (node.constName == constName) return node.id;
    if (const int id = find(node.children, constName); id != 0) return id;
  }
  return 0;
}

}  // namespace

int MenuNumber(const uir::MenuBarState& bar, std::string_view constName) {
  return find(bar.menus, constName);
}

int ControlNumber(const uir::PanelState& panel, std::string_view constName) {
  for (const auto& [id, control] : panel.controls) {
    if (control.constName == constName) return id;
  }
  return 0;
}

}  // namespace orv::language
