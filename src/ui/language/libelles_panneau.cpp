// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language/libelles_panneau.h"

#include <span>
#include <string>
#include <vector>

#include "platform/uir/runtime.h"
#include "texts/relabel.h"
#include "ui/language/resource_names.h"

namespace orv {
namespace {

// Writes the text tables' wording onto one loaded panel. The table entries are first matched
// against the panel under the model's read lock, which leaves a list of targets holding numbers
// rather than names; the texts are then set one by one after the read has returned. Entries for
// other panels, absent controls or absent ring values drop out during matching.
struct Target {
  ui::Cible cible;
  int control;  // 0 for the title
  int index;    // ring entries: the entry's place
  const ui::TexteLangue* table;
  uir::Value value = 0;  // ring entries: the entry's value, kept
};

// Finds an entry by its integer value, not its label, since the label is what changes with the
// language. In a ring with values 10, 20, 30, value 20 gives place 1; entries holding another type
// are passed over, and -1 means no match.
int EntryIndex(const uir::ControlState& ring, int value) {
  for (std::size_t i = 0; i < ring.entries.size(); ++i) {
    if (const int* v = std::get_if<int>(&ring.entries[i].value); v && *v == value)
      return static_cast<int>(i);
  }
  return -1;
}

void AddTargets(const uir::PanelState& panel, std::span<const ui::Libelle> list,
                std::vector<Target>& targets) {
  for (const auto& libelle : list) {
    if (libelle.cible == ui::Cible::TitrePanneau) {
      // A title belongs to the panel itself, so it is matched on the panel's own name and needs no
      // control number.
      if (libelle.constante == panel.constName)
        targets.push_back({libelle.cible, 0, 0, libelle.table});
      continue;
    }
    const int control = language::ControlNumber(panel, libelle.constante);
    if (control == 0) continue;
    int index = 0;
    if (libelle.cible == ui::Cible::EntreeAnneau) {
      index = EntryIndex(panel.controls.at(control), libelle.valeur);
      if (index < 0) continue;
    }
    targets.push_back({libelle.cible, control, index, libelle.table, libelle.valeur});
  }
}

// The language tables' own targets first; the panel file's other texts after.
std::vector<Target> targetsOf(const uir::PanelState& panel) {
  std::vector<Target> targets;
  AddTargets(panel, ui::libellesPanneaux, targets);
  AddTargets(panel, ui::libellesPanneauxFichier, targets);
  return targets;
}

void Apply(uir::Runtime& ui, int panel, const Target& target, const std::string& text) {
  switch (target.cible) {
    case ui::Cible::TitrePanneau:
      ui.SetPanelAttribute(panel, uir::PanelAttr::Title, text);
      break;
    case ui::Cible::LabelControle:
      ui.SetCtrlAttribute(panel, target.control, uir::CtrlAttr::LabelText, text);
      break;
    case ui::Cible::EntreeAnneau:
      // Replacing an entry sets label and value together, so the value found earlier is written
      // back and code reading the ring still gets the same number.
      ui.ReplaceListItem(panel, target.control, target.index, text, target.value);
      break;
    case ui::Cible::TexteFixe:
      ui.SetCtrlVal(panel, target.control, text);
      break;
    case ui::Cible::NomMenu:
    case ui::Cible::NomItem:
      break;
  }
}

}  // namespace

int LibellesPanneau(uir::Runtime& ui, int panel, int langue) {
  const auto targets = ui.Read([&](const uir::Model& m) {
    const auto found = m.panels.find(panel);
    return found == m.panels.end() ? std::vector<Target>{} : targetsOf(found->second);
  });
  for (const auto& target : targets)
    Apply(ui, panel, target, std::string(ui::text(*target.table, langue)));
  return static_cast<int>(targets.size());
}

}  // namespace orv
