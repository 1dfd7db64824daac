// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of recordings: the File menu's items, the Record dialog, the
// recording indicator and the messages.

#include "texts/langue.h"

namespace ui {

// Constant text tables for recording sweeps, each holding its five languages in the order French,
// English, German, Spanish, Italian, which is what the language number indexes. The menu items and
// most of the dialog's texts are reached through pointers in the lists of relabel.h, so renaming a
// table means changing that header too. The indicator's mark, the messages and three of the four
// Keep entries are in none of those lists and are left to the code that shows them. A doubled
// underscore marks the letter after it as the keyboard accelerator: "s__weeps" gives w.
inline constexpr TexteLangue item_enregistrer{"Enregistrer les balayages ...",
                                              "Record s__weeps ...", "Sweeps auf__zeichnen ...",
                                              "Grabar barridos ...", "Registra scansioni ..."};

// Has its own entry in libellesMenu, beside the item that starts a recording, so a language change
// sets both labels whether or not a recording runs.
inline constexpr TexteLangue item_arret_enregistrement{
    "Arrêter l'enregistrement", "Stop recording", "Aufzeichnung beenden", "Detener la grabación",
    "Interrompi la registrazione"};

// Same words as item_enregistrer, kept apart because a panel title carries neither the accelerator
// mark nor the trailing dots.
inline constexpr TexteLangue titre_enregistrement{"Enregistrer les balayages", "Record sweeps",
                                                  "Sweeps aufzeichnen", "Grabar barridos",
                                                  "Registra scansioni"};

// One field takes either kind of target, so the label shows how a database address begins;
// enreg_sans_cible asks for the same two kinds.
inline constexpr TexteLangue enreg_cible{
    "Fichier ou base de données (postgresql://...)", "File or database (postgresql://...)",
    "Datei oder Datenbank (postgresql://...)", "Archivo o base de datos (postgresql://...)",
    "File o database (postgresql://...)"};

inline constexpr TexteLangue enreg_parcourir{"Parcourir ...", "Browse ...", "Blättern ...",
                                             "Examinar ...", "Sfoglia ..."};

inline constexpr TexteLangue enreg_station{"Station", "Station", "Station", "Estación", "Stazione"};

inline constexpr TexteLangue enreg_garder{"Conserver", "Keep", "Behalten", "Conservar", "Conserva"};

// The Keep ring's entries, in the order of recording::Keep.
inline constexpr TexteLangue enreg_chaque{"Chaque balayage", "Every sweep", "Jeden Sweep",
                                          "Cada barrido", "Ogni scansione"};
// This entry and the next two speak of an interval, the length that enreg_intervalle labels.
inline constexpr TexteLangue enreg_maximum{"Maximum par intervalle", "Maximum per interval",
                                           "Maximum je Intervall", "Máximo por intervalo",
                                           "Massimo per intervallo"};
inline constexpr TexteLangue enreg_moyenne{"Moyenne par intervalle", "Mean per interval",
                                           "Mittelwert je Intervall", "Media por intervalo",
                                           "Media per intervallo"};
inline constexpr TexteLangue enreg_dernier{"Dernier par intervalle", "Last per interval",
                                           "Letzter je Intervall", "Último por intervalo",
                                           "Ultima per intervallo"};

// The unit is part of the label, so the number beside it has to be in seconds whatever the
// language.
inline constexpr TexteLangue enreg_intervalle{"Intervalle (s)", "Interval (s)", "Intervall (s)",
                                              "Intervalo (s)", "Intervallo (s)"};

inline constexpr TexteLangue enreg_demarrer{"Enregistrer", "Record", "Aufzeichnen", "Grabar",
                                            "Registra"};

inline constexpr TexteLangue enreg_annuler{"Annuler", "Cancel", "Abbrechen", "Cancelar", "Annulla"};

// The indicator's mark, before the elapsed time and the size.
inline constexpr TexteLangue enreg_voyant{"ENR", "REC", "AUFN", "GRAB", "REG"};

inline constexpr TexteLangue enreg_sans_cible{
    "Donnez un fichier ou une base de données.", "Give a file or a database.",
    "Geben Sie eine Datei oder eine Datenbank an.", "Indique un archivo o una base de datos.",
    "Indicare un file o un database."};

// Ends in a colon because it leads into a reason; the French text has a space before the colon, as
// French typography wants.
inline constexpr TexteLangue enreg_erreur_debut{
    "L'enregistrement n'a pas pu démarrer :", "The recording could not start:",
    "Die Aufzeichnung konnte nicht beginnen:", "No se pudo iniciar la grabación:",
    "Impossibile avviare la registrazione:"};

inline constexpr TexteLangue enreg_erreur_arret{
    "L'enregistrement s'est arrêté :", "The recording stopped:", "Die Aufzeichnung wurde beendet:",
    "La grabación se detuvo:", "La registrazione si è interrotta:"};

}  // namespace ui
