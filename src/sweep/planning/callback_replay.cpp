// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/callback_replay.h"

#include <string>
#include <vector>

#include "platform/uir/runtime.h"

namespace orv {

namespace {

// Searches depth first. The kind is tested along with the id, so a node of another kind with the
// same id is passed over, yet its children are still searched. The result points into the model's
// own nodes.
const uir::MenuNode* FindItem(const std::vector<uir::MenuNode>& nodes, int item) {
  for (const auto& node : nodes) {
    if (node.id == item && node.kind == uir::MenuNode::Kind::Item) return &node;
    if (const auto* found = FindItem(node.children, item)) return found;
  }
  return nullptr;
}

}  // namespace

int CallCtrlCallback(uir::Runtime& ui, int panel, int control, int event, int eventData1,
                     int eventData2) {
  // The name is copied out and the callback runs after Read has returned, so nothing here still
  // points into the model while the callback changes it.
  const std::string name = ui.Read([&](const uir::Model& m) -> std::string {
    const auto p = m.panels.find(panel);
    if (p == m.panels.end()) return {};
    const auto c = p->second.controls.find(control);
    return c == p->second.controls.end() ? std::string{} : c->second.callback;
  });
  if (name.empty()) return 0;
  const uir::CtrlCallback fn = ui.Callbacks().Control(name);
  // A name with no function bound gives 0, as a missing panel or control does; callers cannot tell
  // these from a callback that returned 0.
  return fn ? fn(panel, control, event, nullptr, eventData1, eventData2) : 0;
}

void CallMenuCallback(uir::Runtime& ui, int menuBar, int item, int panel) {
  const std::string name = ui.Read([&](const uir::Model& m) -> std::string {
    const auto bar = m.menuBars.find(menuBar);
    if (bar == m.menuBars.end()) return {};
    const auto* node = FindItem(bar->second.menus, item);
    return node ? node->callback : std::string{};
  });
  if (name.empty()) return;
  if (const uir::MenuCallback fn = ui.Callbacks().Menu(name)) fn(menuBar, item, nullptr, panel);
}

}  // namespace orv
