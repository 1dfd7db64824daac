// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/libelles_panneau.h"

#include <string>
#include <vector>

#include "platform/uir/runtime.h"
#include "ui/language/resource_names.h"
#include "texts/relabel.h"

namespace orv {
namespace {

struct Target {
  ui::Cible cible;
  int control;  // 0 for the title
  const ui::TexteLangue* table;
};

std::vector<Target> targetsOf(const uir::PanelState& panel) {
  std::vector<Target> targets;
  for (const auto& libelle : ui::libellesPanneaux) {
    if (libelle.cible == ui::Cible::TitrePanneau) {
      if (libelle.constante == panel.constName)
        targets.push_back({libelle.cible, 0, libelle.table});
    } else if (const int control = language::ControlNumber(panel, libelle.constante);
               control != 0) {
      targets.push_back({libelle.cible, control, libelle.table});
    }
  }
  return targets;
}

}  // namespace

int LibellesPanneau(uir::Runtime& ui, int panel, int langue) {
  const auto targets = ui.Read([&](const uir::Model& m) {
    const auto found = m.panels.find(panel);
    return found == m.panels.end() ? std::vector<Target>{} : targetsOf(found->second);
  });
  for (const auto& target : targets) {
    const std::string text(ui::text(*target.table, langue));
    if (target.cible == ui::Cible::TitrePanneau) {
      ui.SetPanelAttribute(panel, uir::PanelAttr::Title, text);
    } else {
      ui.SetCtrlAttribute(panel, target.control, uir::CtrlAttr::LabelText, text);
    }
  }
  return static_cast<int>(targets.size());
}

}  // namespace orv
