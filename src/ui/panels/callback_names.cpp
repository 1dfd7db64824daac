// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/callback_names.h"

#include <utility>

#include "platform/uir/callback_registry.h"

namespace orv {
namespace {

using uir::CallbackKind;

// Lists callback names with their kinds and declares them to the run-time's registry in one pass.
// The kind has to agree with the type the name is later bound with: RecordMenu::Bind gives
// MenuRecord a MenuCallback, and PanelRecord, Control here despite its name, a CtrlCallback.
constexpr std::pair<const char*, CallbackKind> kCallbackNames[] = {
    {"Controle", CallbackKind::Control},       {"Curseur", CallbackKind::Control},
    {"Decadrage", CallbackKind::Control},      {"MesureQPeak", CallbackKind::Control},
    {"CalibRampe", CallbackKind::Control},     {"CalibNiveau", CallbackKind::Control},
    {"MoveRef", CallbackKind::Control},        {"ConfigRef", CallbackKind::Control},
    {"ConfigTrace", CallbackKind::Control},    {"NbMax", CallbackKind::Control},
    {"Presentation", CallbackKind::Control},   {"Lancer_excel", CallbackKind::Control},
    {"Exporter_excel", CallbackKind::Control}, {"PanelScan", CallbackKind::Panel},
    {"FinMax", CallbackKind::Panel},           {"FinExport", CallbackKind::Panel},
    {"MenuFichier", CallbackKind::Menu},
    {"MenuSetup", CallbackKind::Menu},         {"MenuOption", CallbackKind::Menu},
    {"MenuAide", CallbackKind::Menu},          {"ModifSpan", CallbackKind::Menu},
    {"MenuTelecommande", CallbackKind::Menu},
    {"MenuWaterfall", CallbackKind::Menu},     {"MenuImage", CallbackKind::Menu},
    {"MenuRecord", CallbackKind::Menu},        {"PanelRecord", CallbackKind::Control},
    {"RecordTick", CallbackKind::Control},
};

}  // namespace

// Declares names only and attaches no function to them. A callback added to the resource file
// needs a row in the table before that file is loaded.
void DeclareCallbackNames(uir::CallbackRegistry& callbacks) {
  for (const auto& [name, kind] : kCallbackNames) callbacks.Declare(name, kind);
}

}  // namespace orv
