// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a language change relabels: the menu bars as a whole, in the order it
// is done, and the panel titles, control labels, ring entries and fixed
// texts that are set when their panel opens. Targets are named by their
// resource constant; the caller binds the names to the numbers of the panel
// resource file. The language tables' own targets come first and keep their
// texts; the panel file's other texts follow.

#include <array>
#include <string_view>

#include "texts/menu_texts.h"
#include "texts/panel_file_texts.h"
#include "texts/panel_texts.h"
#include "texts/recording_texts.h"
#include "texts/view_texts.h"

namespace ui {

enum class Cible {
  NomMenu,        // a menu's name on the menu bar
  NomItem,        // a menu item's label
  TitrePanneau,   // a panel's title
  LabelControle,  // a control's label
  EntreeAnneau,   // the label of a ring entry, found by its value
  TexteFixe,      // the text a text message holds from the panel file
};

struct Libelle {
  Cible cible;
  std::string_view constante;
  const TexteLangue* table;
  int valeur = 0;  // EntreeAnneau: the entry's value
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

// The menu bars' texts that the language tables leave in the panel file's
// language, relabelled with them.
inline constexpr std::array<Libelle, 17> libellesMenuFichier{{
    {Cible::NomMenu, "MAINMENU_SETUP", &panneau::mainmenu_setup},
    {Cible::NomMenu, "MAINMENU_HELP", &panneau::mainmenu_help},
    {Cible::NomItem, "MAINMENU_SETUP_RUNSTOP", &panneau::mainmenu_setup_runstop},
    {Cible::NomItem, "MAINMENU_SETUP_PEAK", &panneau::mainmenu_setup_peak},
    {Cible::NomItem, "MAINMENU_SETUP_QPEAK", &panneau::mainmenu_setup_qpeak},
    {Cible::NomItem, "MAINMENU_SETUP_SWEEPMODE", &panneau::mainmenu_setup_sweepmode},
    {Cible::NomItem, "MAINMENU_SETUP_CONTINUOUS", &panneau::mainmenu_setup_continuous},
    {Cible::NomItem, "MAINMENU_SETUP_SINGLE", &panneau::mainmenu_setup_single},
    {Cible::NomItem, "MAINMENU_SETUP_SPANSTEP", &panneau::mainmenu_setup_spanstep},
    {Cible::NomItem, "MAINMENU_SETUP_SWEEPSTEP", &panneau::mainmenu_setup_sweepstep},
    {Cible::NomItem, "MAINMENU_OPTIONS_PEAKS", &panneau::mainmenu_options_peaks},
    {Cible::NomItem, "MAINMENU_OPTIONS_MEMOFF", &panneau::mainmenu_options_memoff},
    {Cible::NomItem, "MAINMENU_OPTIONS_MEMMAX", &panneau::mainmenu_options_memmax},
    {Cible::NomItem, "MAINMENU_OPTIONS_REMOTE", &panneau::mainmenu_options_remote},
    {Cible::NomItem, "MAINMENU_HELP_SUPPORT", &panneau::mainmenu_help_support},
    {Cible::NomMenu, "SPANMENU_SPAN", &panneau::spanmenu_span},
    {Cible::NomItem, "SPANMENU_ZERO", &panneau::main_span_zero},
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

// The panels' texts that the language tables leave in the panel file's
// language.
inline constexpr std::array<Libelle, 43> libellesPanneauxFichier{{
    {Cible::LabelControle, "MAIN_START", &panneau::main_start},
    {Cible::LabelControle, "MAIN_CENTER", &panneau::main_center},
    {Cible::LabelControle, "MAIN_STOP", &panneau::main_stop},
    {Cible::LabelControle, "MAIN_SPAN", &panneau::main_span},
    {Cible::EntreeAnneau, "MAIN_SPAN", &panneau::main_span_zero, 0},
    {Cible::LabelControle, "MAIN_SWEEP", &panneau::main_sweep},
    {Cible::LabelControle, "MAIN_RBW", &panneau::main_rbw},
    {Cible::LabelControle, "MAIN_VBW", &panneau::main_vbw},
    {Cible::LabelControle, "MAIN_REFLEVEL", &panneau::main_reflevel},
    {Cible::LabelControle, "MAIN_RUNSTOP", &panneau::main_runstop},
    {Cible::LabelControle, "MAIN_CURSORS", &panneau::main_cursors},
    {Cible::LabelControle, "MAIN_MAXFREQ", &panneau::main_maxfreq},
    {Cible::LabelControle, "MAIN_CURSORFREQ", &panneau::main_cursorfreq},
    {Cible::TexteFixe, "MAIN_REMOTE", &panneau::main_remote},
    {Cible::TitrePanneau, "EXPORT", &panneau::export_titre},
    {Cible::TitrePanneau, "PEAKS", &panneau::peaks_titre},
    {Cible::TitrePanneau, "ABOUT", &panneau::about_titre},
    {Cible::TexteFixe, "ABOUT_PRODUCT", &panneau::about_product},
    {Cible::TexteFixe, "ABOUT_LOADING", &panneau::about_loading},
    {Cible::LabelControle, "ABOUT_WEBLINK", &panneau::about_weblink},
    {Cible::LabelControle, "COLORS_STYLE", &panneau::colors_style},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_ligne_fine, 0},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_ligne_epaisse, 1},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_escalier_fin, 2},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_escalier_epais, 3},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_points_relies, 4},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_points, 5},
    {Cible::EntreeAnneau, "COLORS_STYLE", &panneau::style_barres, 6},
    {Cible::LabelControle, "COLORS_TRACE", &panneau::colors_trace},
    {Cible::LabelControle, "COLORS_MEMORY", &panneau::colors_memory},
    {Cible::LabelControle, "COLORS_CURSOR2", &panneau::colors_cursor2},
    {Cible::LabelControle, "COLORS_CURSOR3", &panneau::colors_cursor3},
    {Cible::TitrePanneau, "PROGRESS", &panneau::progress_titre},
    {Cible::TexteFixe, "PROGRESS_CAPTION", &panneau::progress_caption},
    {Cible::TitrePanneau, "RECORD", &titre_enregistrement},
    {Cible::LabelControle, "RECORD_TARGET", &enreg_cible},
    {Cible::LabelControle, "RECORD_BROWSE", &enreg_parcourir},
    {Cible::LabelControle, "RECORD_STATION", &enreg_station},
    {Cible::LabelControle, "RECORD_KEEP", &enreg_garder},
    {Cible::EntreeAnneau, "RECORD_KEEP", &enreg_chaque, 0},
    {Cible::LabelControle, "RECORD_INTERVAL", &enreg_intervalle},
    {Cible::LabelControle, "RECORD_START", &enreg_demarrer},
    {Cible::LabelControle, "RECORD_CANCEL", &enreg_annuler},
}};

}  // namespace ui
