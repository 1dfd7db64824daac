// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the waterfall window and the image export.

#include "texts/langue.h"

namespace ui {

// Constant text tables for the waterfall window and the saved image, in the language order French,
// English, German, Spanish, Italian. Only the two menu items are in the lists of relabel.h; the
// other texts have to be fetched for the current language by the code that shows them. Several
// picture texts are format strings with numbered arguments, so a translation may reorder them but
// must keep the numbers and a precision that suits the argument's type. With {0:.2f} a frequency
// of 433.92 prints as "433.92".
inline constexpr TexteLangue item_cascade{"Ca__scade ...", "__Waterfall ...", "__Wasserfall ...",
                                          "Ca__scada ...", "Ca__scata ..."};

// The accelerator follows the word that is marked: i in four languages, but b in German, where the
// mark stands before "Bild".
inline constexpr TexteLangue item_image{"Enregistrer l'__image ...", "Save __image ...",
                                        "__Bild speichern ...", "Guardar __imagen ...",
                                        "Salva __immagine ..."};

inline constexpr TexteLangue titre_cascade{"ORV7300 - Cascade", "ORV7300 - Waterfall",
                                           "ORV7300 - Wasserfall", "ORV7300 - Cascada",
                                           "ORV7300 - Cascata"};

// The item's words without the mark and the dots, which belong to the menu only.
inline constexpr TexteLangue titre_image{"Enregistrer l'image", "Save image", "Bild speichern",
                                         "Guardar imagen", "Salva immagine"};

// The colon leads into the reason for the failure, so the text is not complete on its own.
inline constexpr TexteLangue erreur_image{
    "L'image n'a pas pu être enregistrée :", "The image could not be saved:",
    "Das Bild konnte nicht gespeichert werden:", "No se pudo guardar la imagen:",
    "Impossibile salvare l'immagine:"};

// Forms a pair with cascade_reprise: one names the act of halting, the other that of going on, so
// the two have to be swapped together with the state.
inline constexpr TexteLangue cascade_pause{"Pause", "Pause", "Anhalten", "Pausa", "Pausa"};

inline constexpr TexteLangue cascade_reprise{"Reprendre", "Resume", "Fortsetzen", "Reanudar",
                                             "Riprendi"};

// The amount of history is counted in sweeps, not in seconds, so the time it spans depends on how
// long a sweep takes.
inline constexpr TexteLangue cascade_historique{"Historique (balayages)", "History (sweeps)",
                                                "Verlauf (Sweeps)", "Historial (barridos)",
                                                "Cronologia (scansioni)"};

// Counts backwards from the present: a larger number means an older sweep.
inline constexpr TexteLangue cascade_age{"Secondes écoulées", "Seconds ago", "Sekunden zurück",
                                         "Segundos atrás", "Secondi fa"};

// Milliseconds within one sweep, where cascade_age gives seconds between sweeps; values shown with
// either label must be scaled to its unit.
inline constexpr TexteLangue cascade_temps{"Temps dans le balayage (ms)", "Time in sweep (ms)",
                                           "Zeit im Sweep (ms)", "Tiempo en el barrido (ms)",
                                           "Tempo nella scansione (ms)"};

// Gives the cause along with the fact, so that an emptied display is not taken for a loss of data.
inline constexpr TexteLangue cascade_efface{
    "Effacé : le plan de balayage a changé", "Cleared: the sweep plan changed",
    "Gelöscht: der Sweep-Plan hat sich geändert", "Borrado: cambió el plan de barrido",
    "Cancellato: il piano di scansione è cambiato"};

inline constexpr TexteLangue cascade_attente{
    "En attente du prochain balayage", "Waiting for the next sweep",
    "Warten auf den nächsten Sweep", "Esperando el próximo barrido",
    "In attesa della prossima scansione"};

// The saved picture's settings line and readouts. Arguments of the settings
// line: start, centre, stop, span, RBW, VBW, sweep time, reference, unit,
// detector, averaging, date.
inline constexpr TexteLangue image_reglages{
    "Début {0:.2f} MHz  Centre {1:.2f} MHz  Fin {2:.2f} MHz  Excursion {3} MHz  BP rés. {4}  "
    "BP vidéo {5}  Balayage {6}  Réf. {7:.0f} {8}  Dét. {9}  Moy. {10}  {11}",
    "Start {0:.2f} MHz  Center {1:.2f} MHz  Stop {2:.2f} MHz  Span {3} MHz  RBW {4}  VBW {5}  "
    "Sweep {6}  Ref {7:.0f} {8}  Det {9}  Avg {10}  {11}",
    "Start {0:.2f} MHz  Mitte {1:.2f} MHz  Stopp {2:.2f} MHz  Span {3} MHz  Auflöse-BW {4}  "
    "Video-BW {5}  Sweepzeit {6}  Ref. {7:.0f} {8}  Det. {9}  Mittelw. {10}  {11}",
    "Inicio {0:.2f} MHz  Centro {1:.2f} MHz  Fin {2:.2f} MHz  Span {3} MHz  AB res. {4}  "
    "AB vídeo {5}  Barrido {6}  Ref. {7:.0f} {8}  Det. {9}  Prom. {10}  {11}",
    "Inizio {0:.2f} MHz  Centro {1:.2f} MHz  Fine {2:.2f} MHz  Span {3} MHz  Banda ris. {4}  "
    "Banda video {5}  Scansione {6}  Rif. {7:.0f} {8}  Ril. {9}  Media {10}  {11}"};

// Lower case because it reads as the averaging value inside image_reglages, argument {10}: "Avg
// off" in English.
inline constexpr TexteLangue image_moyenne_aucune{"non", "off", "aus", "no", "no"};

// Arguments: frequency, level, unit.
inline constexpr TexteLangue image_max{
    "Max {0:.2f} MHz  {1:.1f} {2}", "Max {0:.2f} MHz  {1:.1f} {2}", "Max {0:.2f} MHz  {1:.1f} {2}",
    "Máx {0:.2f} MHz  {1:.1f} {2}", "Max {0:.2f} MHz  {1:.1f} {2}"};

// Argument: the cursor's number.
inline constexpr TexteLangue image_curseur{"Curseur {0}", "Cursor {0}", "Cursor {0}", "Cursor {0}",
                                           "Cursore {0}"};

// A plain word with no argument, unlike image_curseur, which takes the cursor's number.
inline constexpr TexteLangue image_delta{"Écart", "Delta", "Differenz", "Diferencia", "Differenza"};

}  // namespace ui
