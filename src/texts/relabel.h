// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a language change relabels: the main menu bar as a whole, in the
// order it is done, and the panel titles and control labels that are set
// when their panel opens. Targets are named by their resource constant; the
// caller binds the names to the numbers of the panel resource file.

#include <array>
#include <string_view>

#include "texts/menu_texts.h"
#include "texts/panel_texts.h"
#include "texts/recording_texts.h"
#include "texts/view_texts.h"

namespace ui {

enum class Cible {
  NomMenu,        // a menu's name on the menu bar
  NomItem,        // a menu item's label
  TitrePanneau,   // a panel's title
  LabelControle,  // a control's label
};

struct Libelle {
  Cible cible;
  std::string_view constante;
  const TexteLangue* table;
};

// Two menus, then every relabelled item; the stepping labels are shared by
// the span and the sweep items.
inline constexpr std::array<Libelle, 36> libellesMenu{{
    {Cible::NomMenu, "MAINMENU_FILE", &barre_fichier},
    {Cible::NomMenu, "MAINMENU_OPTIONS", &barre_options},
    {Cible::NomItem, "MAINMENU_FILE_OPENSPAN", &item_ouvrirS},
    {Cible::NomItem, "MAINMENU_FILE_SAVESPAN", &item_enregistS},
    {Cible::NomItem, "MAINMENU_FILE_OPENCONFIG", &item_ouvrirC},
    {Cible::NomItem, "MAINMENU_FILE_SAVECONFIG", &item_enregistC},
    {Cible::NomItem, "MAINMENU_FILE_DEFAULT", &item_defaut},
    {Cible::NomItem, "MAINMENU_FILE_PRINT", &item_imprimer},
    {Cible::NomItem, "MAINMENU_FILE_EXIT", &item_quitter},
    {Cible::NomItem, "MAINMENU_SETUP_DETECTOR", &item_detect},
    {Cible::NomItem, "MAINMENU_SETUP_UNIT", &item_unit},
    {Cible::NomItem, "MAINMENU_SETUP_SCALE", &item_echelle},
    {Cible::NomItem, "MAINMENU_SETUP_DEMOD", &item_demod},
    {Cible::NomItem, "MAINMENU_SETUP_AVERAGING", &item_moy},
    {Cible::NomItem, "MAINMENU_SETUP_AVGNONE", &item_aucun},
    {Cible::NomItem, "MAINMENU_SETUP_SPANBACK", &item_precedent},
    {Cible::NomItem, "MAINMENU_SETUP_SPANNEXT", &item_suivant},
    {Cible::NomItem, "MAINMENU_SETUP_SWEEPBACK", &item_precedent},
    {Cible::NomItem, "MAINMENU_SETUP_SWEEPNEXT", &item_suivant},
    {Cible::NomItem, "MAINMENU_OPTIONS_MEMORY", &item_Mem},
    {Cible::NomItem, "MAINMENU_OPTIONS_MEMREF", &item_Ref},
    {Cible::NomItem, "MAINMENU_OPTIONS_MEMSPANREF", &item_SpanMRef},
    {Cible::NomItem, "MAINMENU_OPTIONS_COLORS", &item_couleur},
    {Cible::NomItem, "MAINMENU_OPTIONS_EXCEL", &item_excel},
    {Cible::NomItem, "MAINMENU_OPTIONS_LANGUAGE", &item_langue},
    {Cible::NomItem, "MAINMENU_OPTIONS_STARTUP", &item_demarrage},
    {Cible::NomItem, "MAINMENU_OPTIONS_STARTDEFAULT", &item_defaut},
    {Cible::NomItem, "MAINMENU_OPTIONS_STARTLAST", &item_dernier},
    {Cible::NomItem, "MAINMENU_OPTIONS_SAVEONEXIT", &item_enregist2},
    {Cible::NomItem, "MAINMENU_OPTIONS_REMOTECONTROL", &item_telecommande},
    {Cible::NomItem, "MAINMENU_HELP_MANUAL", &item_aide},
    {Cible::NomItem, "MAINMENU_HELP_ABOUT", &item_aproposd},
    {Cible::NomItem, "MAINMENU_OPTIONS_WATERFALL", &item_cascade},
    {Cible::NomItem, "MAINMENU_FILE_SAVEIMAGE", &item_image},
    {Cible::NomItem, "MAINMENU_FILE_RECORD", &item_enregistrer},
    {Cible::NomItem, "MAINMENU_FILE_STOPRECORD", &item_arret_enregistrement},
}};

inline constexpr std::array<Libelle, 12> libellesPanneaux{{
    {Cible::TitrePanneau, "SCALEREF", &titreRef},
    {Cible::LabelControle, "SCALEREF_SHIFT", &NiveauMax},
    {Cible::LabelControle, "PEAKS_COUNT", &NbPeak},
    {Cible::TitrePanneau, "COLORS", &configuration},
    {Cible::LabelControle, "EXPORT_BROWSE", &parcour},
    {Cible::LabelControle, "EXPORT_DIRECTORY", &travail},
    {Cible::LabelControle, "EXPORT_RUN", &lancer},
    {Cible::LabelControle, "EXPORT_EXPORT", &exporter},
    {Cible::LabelControle, "EXPORT_QUIT", &quitter},
    {Cible::LabelControle, "EXPORT_FILENAME", &nom_feuil},
    {Cible::LabelControle, "EXPORT_MESSAGE", &message},
    {Cible::LabelControle, "EXPORT_OPENSHEET", &ouvrir_feuille},
}};

}  // namespace ui
