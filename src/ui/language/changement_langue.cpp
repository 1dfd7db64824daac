// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/changement_langue.h"

#include <array>
#include <string>

#include "platform/uir/runtime.h"
#include "ui/language/resource_names.h"
#include "texts/relabel.h"

namespace orv {

void Changement_langue(Context& ctx) {
  const int menuBar = ctx.in.app.menu;
  const auto& libelles = ui::libellesMenu;
  // Resolved under one lock, applied afterwards: each change notifies the view.
  const auto numbers = ctx.ui.Read([&](const uir::Model& m) {
    std::array<int, libelles.size()> found{};
    if (const auto bar = m.menuBars.find(menuBar); bar != m.menuBars.end()) {
      for (std::size_t k = 0; k < libelles.size(); ++k) {
        found[k] = language::MenuNumber(bar->second, libelles[k].constante);
      }
    }
    return found;
  });
  for (std::size_t k = 0; k < libelles.size(); ++k) {
    if (numbers[k] == 0) continue;
    const auto attr =
        libelles[k].cible == ui::Cible::NomMenu ? uir::MenuAttr::MenuName : uir::MenuAttr::ItemName;
    ctx.ui.SetMenuBarAttribute(menuBar, numbers[k], attr,
                               std::string(ui::text(*libelles[k].table, ctx.in.app.langue)));
  }
}

}  // namespace orv
