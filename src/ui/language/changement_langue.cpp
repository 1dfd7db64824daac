// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/changement_langue.h"

#include <span>
#include <string>
#include <vector>

#include "platform/uir/runtime.h"
#include "texts/relabel.h"
#include "ui/language/resource_names.h"

namespace orv {
namespace {

// Puts the text tables' wording onto a menu bar. Each table entry names a menu or item by its
// resource constant; the entry is resolved to the number the loaded bar gives that name and kept
// as a target, whose text in the chosen language is then written to the bar. Names a bar lacks are
// dropped, so the same two lists serve the main bar and the second one.
struct Target {
  int item;
  uir::MenuAttr attr;
  const ui::TexteLangue* table;
};

// The language tables' texts first, in their order, then the panel file's.
std::vector<Target> targetsOf(const uir::MenuBarState& bar) {
  std::vector<Target> targets;
  for (const std::span<const ui::Libelle> list :
       {std::span<const ui::Libelle>(ui::libellesMenu),
        std::span<const ui::Libelle>(ui::libellesMenuFichier)}) {
    for (const ui::Libelle& l : list) {
      if (const int item = language::MenuNumber(bar, l.constante); item != 0)
        targets.push_back(
            {item,
             l.cible == ui::Cible::NomMenu ? uir::MenuAttr::MenuName : uir::MenuAttr::ItemName,
             l.table});
    }
  }
  return targets;
}

void Relabel(uir::Runtime& ui, int menuBar, int langue) {
  // Resolved under one lock, applied afterwards: each change notifies the view.
  const auto targets = ui.Read([&](const uir::Model& m) {
    const auto bar = m.menuBars.find(menuBar);
    // An unknown bar number gives an empty list, so nothing is changed.
    return bar == m.menuBars.end() ? std::vector<Target>{} : targetsOf(bar->second);
  });
  for (const Target& t : targets)
    ui.SetMenuBarAttribute(menuBar, t.item, t.attr, std::string(ui::text(*t.table, langue)));
}

}  // namespace

void Changement_langue(Context& ctx) {
  Relabel(ctx.ui, ctx.in.app.menu, ctx.in.app.langue);
  if (ctx.in.app.menu2 > 0) Relabel(ctx.ui, ctx.in.app.menu2, ctx.in.app.langue);
  // Told last, once the menus carry the new texts; the hook may be unset.
  if (ctx.in.views.frontEnd.languageChanged)
    ctx.in.views.frontEnd.languageChanged(ctx.in.app.langue);
}

}  // namespace orv
