// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel resource file's own texts in every language: labels, titles,
// menu names and items, and ring entries that are words. The file holds the
// English text; these replace it when the panel opens (the menu bars when
// the language changes). Each text is named after the resource constant it
// labels. Texts must fit their controls at the desktop's default font (the
// Qt view's layout test measures them).

#include "texts/langue.h"

namespace ui::panneau {

// ---- Main panel ----------------------------------------------------------

inline constexpr TexteLangue main_start{"Début (MHz)", "Start (MHz)", "Start (MHz)", "Inicio (MHz)",
                                        "Inizio (MHz)"};
// The unit is part of the caption, here and in the other frequency captions of this panel. Showing
// another unit means editing each of those tables, in all five languages.
inline constexpr TexteLangue main_center{"Centre (MHz)", "Center (MHz)", "Mitte (MHz)",
                                         "Centro (MHz)", "Centro (MHz)"};
inline constexpr TexteLangue main_stop{"Fin (MHz)", "Stop (MHz)", "Stopp (MHz)", "Fin (MHz)",
                                       "Fine (MHz)"};
// Same words as spanmenu_span, but a separate constant for a separate control: a new wording has
// to be made in both.
inline constexpr TexteLangue main_span{"Excursion", "Span", "Span", "Span", "Span"};
// The values that go with this caption are the durations in valSweep, "30ms" to "1s", which are
// not translated.
inline constexpr TexteLangue main_sweep{"Balayage", "Sweep", "Sweepzeit", "Barrido", "Scansione"};
// Shortened in every language, since the caption has to fit its control. Check the width with the
// layout test before writing it out in full.
inline constexpr TexteLangue main_rbw{"BP rés.", "RBW", "Auflöse-BW", "AB res.", "Banda ris."};
inline constexpr TexteLangue main_vbw{"BP vidéo", "VBW", "Video-BW", "AB vídeo", "Banda video"};
inline constexpr TexteLangue main_reflevel{"Niv. réf.", "Ref. level", "Ref.-Pegel", "Nivel ref.",
                                           "Livello rif."};
// One caption names both actions, so it stays correct whether the acquisition runs or is held and
// need not follow the state. mainmenu_setup_runstop is the longer menu form of the same pair.
inline constexpr TexteLangue main_runstop{"Acq./Pause", "Run / Hold", "Start/Halt", "Adq./Pausa",
                                          "Acq./Pausa"};
inline constexpr TexteLangue main_cursors{"Curseurs", "Cursors", "Cursor", "Cursores", "Cursori"};
inline constexpr TexteLangue main_maxfreq{"Max (MHz)", "Max (MHz)", "Max (MHz)", "Máx (MHz)",
                                          "Max (MHz)"};
inline constexpr TexteLangue main_cursorfreq{"Curseur (MHz)", "Cursor (MHz)", "Cursor (MHz)",
                                             "Cursor (MHz)", "Cursore (MHz)"};
// Shown while the remote trace file is written.
inline constexpr TexteLangue main_remote{"DISTANT", "REMOTE", "FERN", "REMOTO", "REMOTO"};
// The span ring's one entry that is a word.
inline constexpr TexteLangue main_span_zero{"Exc. nulle", "Zero span", "Zero Span", "Span cero",
                                            "Span zero"};

// ---- Other panels ---------------------------------------------------------

inline constexpr TexteLangue export_titre{"Export vers EXCEL", "Export to EXCEL",
                                          "Export nach EXCEL", "Exportar a EXCEL",
                                          "Esporta in EXCEL"};
inline constexpr TexteLangue peaks_titre{"Pics", "Peaks", "Spitzenwerte", "Picos", "Picchi"};
// The product name is written out in each text here and in about_product, not taken from
// kProductTitle. A change of name has to be made in all three places.
inline constexpr TexteLangue about_titre{"À propos d'ORV7300", "About ORV7300", "Über ORV7300",
                                         "Acerca de ORV7300", "Informazioni su ORV7300"};
inline constexpr TexteLangue about_product{
    "Analyseur de spectre USB ORV7300", "ORV7300 USB spectrum analyser",
    "USB-Spektrumanalysator ORV7300", "Analizador de espectro USB ORV7300",
    "Analizzatore di spettro USB ORV7300"};
inline constexpr TexteLangue about_loading{"Chargement...", "Loading...", "Wird geladen...",
                                           "Cargando...", "Caricamento..."};
inline constexpr TexteLangue about_weblink{"Site web", "Web site", "Website", "Sitio web",
                                           "Sito web"};
inline constexpr TexteLangue colors_style{"Style du tracé", "Plot style", "Kurvenstil",
                                          "Estilo de traza", "Stile traccia"};
inline constexpr TexteLangue colors_trace{"Trace", "Trace", "Kurve", "Traza", "Traccia"};
// Same nouns as item_Mem, without the doubled underscore that a menu label carries for its
// accelerator.
inline constexpr TexteLangue colors_memory{"Mémoire", "Memory", "Speicher", "Memoria", "Memoria"};
inline constexpr TexteLangue colors_cursor2{"Curseur 2", "Cursor 2", "Cursor 2", "Cursor 2",
                                            "Cursore 2"};
inline constexpr TexteLangue colors_cursor3{"Curseur 3", "Cursor 3", "Cursor 3", "Cursor 3",
                                            "Cursore 3"};
// Plot styles of the colours panel, by their value.
inline constexpr TexteLangue style_ligne_fine{"Ligne fine", "Thin line", "Dünne Linie",
                                              "Línea fina", "Linea sottile"};
// Each style is a constant of its own, so the order of these declarations sets no number. The code
// that fills the list has to pair each text with its style value.
inline constexpr TexteLangue style_ligne_epaisse{"Ligne épaisse", "Fat line", "Dicke Linie",
                                                 "Línea gruesa", "Linea spessa"};
// Noun and adjective are stored together because the adjective changes with the noun: French
// "fine" becomes "fin", Italian "sottile" becomes "sottili". Building the names from two shorter
// tables would break that agreement.
inline constexpr TexteLangue style_escalier_fin{"Escalier fin", "Thin step", "Dünne Stufen",
                                                "Escalón fino", "Gradini sottili"};
inline constexpr TexteLangue style_escalier_epais{"Escalier épais", "Fat step", "Dicke Stufen",
                                                  "Escalón grueso", "Gradini spessi"};
inline constexpr TexteLangue style_points_relies{
    "Points reliés", "Connected points", "Verbundene Punkte", "Puntos unidos", "Punti collegati"};
// English says "Scatter" where the other languages only say "points", which sets it apart from the
// connected style above.
inline constexpr TexteLangue style_points{"Points", "Scatter", "Punkte", "Puntos", "Punti"};
inline constexpr TexteLangue style_barres{"Barres verticales", "Vertical bar", "Senkrechte Balken",
                                          "Barras verticales", "Barre verticali"};
inline constexpr TexteLangue progress_titre{"Export", "Export", "Export", "Exportación",
                                            "Esportazione"};
// Says that the export is under way in every language but English, which repeats the word of
// progress_titre.
inline constexpr TexteLangue progress_caption{"Export en cours", "Export", "Export läuft",
                                              "Exportando", "Esportazione in corso"};

// ---- Main menu bar ----------------------------------------------------------
// Accelerators stay unique within each menu, together with the menu
// language tables' own.

inline constexpr TexteLangue mainmenu_setup{"__Réglages", "__Setup", "__Einstellungen", "__Ajustes",
                                            "__Impostazioni"};
// This label, mainmenu_setup_sweepmode, mainmenu_setup_spanstep and mainmenu_setup_sweepstep mark
// four different letters in each language, for example R, w, p and t in English. A new mark on one
// has to avoid the other three.
inline constexpr TexteLangue mainmenu_setup_runstop{"Acquisition / __Pause", "__Run / Hold",
                                                    "Start / __Halt", "__Adquisición / Pausa",
                                                    "__Acquisizione / Pausa"};
// Marks a different letter from mainmenu_setup_qpeak in each language. Spanish uses P and C,
// because "Cuasipico" has no Q.
inline constexpr TexteLangue mainmenu_setup_peak{"__Crête", "__Peak", "__Spitzenwert", "__Pico",
                                                 "__Picco"};
// The choice can be turned down: with a span above 100 MHz the operator gets messag_qpeak_span
// instead.
inline constexpr TexteLangue mainmenu_setup_qpeak{
    "__Quasi-crête", "__Quasi-peak", "__Quasi-Spitzenwert", "__Cuasipico", "__Quasi-picco"};
// English marks the w, leaving the S that "Sweep" and "Span" share; the span label takes the p and
// the sweep time label the t.
inline constexpr TexteLangue mainmenu_setup_sweepmode{"Mode de __balayage", "S__weep mode",
                                                      "__Sweep-Modus", "Modo de __barrido",
                                                      "Modo di s__cansione"};
inline constexpr TexteLangue mainmenu_setup_continuous{
    "__Continu", "__Continuous", "__Kontinuierlich", "__Continuo", "__Continuo"};
// As in item_dernier, the Spanish mark stands before the two-byte "Ú", so the accelerator cannot
// be read as a single byte.
inline constexpr TexteLangue mainmenu_setup_single{"__Unique", "__Single", "__Einzeln", "__Único",
                                                   "__Singolo"};
// French marks the x, as item_echelle has the E of "Echelle".
inline constexpr TexteLangue mainmenu_setup_spanstep{"E__xcursion", "S__pan", "S__pan", "__Span",
                                                     "S__pan"};
inline constexpr TexteLangue mainmenu_setup_sweepstep{"__Temps de balayage", "Sweep __time",
                                                      "Sweep__zeit", "__Tiempo de barrido",
                                                      "__Tempo di scansione"};
// German marks the t in the middle of a compound word, "Spitzenwert__tabelle", which is displayed
// in one piece.
inline constexpr TexteLangue mainmenu_options_peaks{
    "Table des __pics ...", "__Peak table ...", "Spitzenwert__tabelle ...", "__Tabla de picos ...",
    "Tabella dei __picchi ..."};
// The participle is feminine in French, Spanish and Italian to agree with the noun for memory in
// item_Mem. It would read wrongly under a masculine noun.
inline constexpr TexteLangue mainmenu_options_memoff{"__Désactivée", "O__ff", "__Aus",
                                                     "__Desactivada", "__Disattivata"};
// Menu wording of the mode that nomMemoire shows on the panel as "Max" in every language.
inline constexpr TexteLangue mainmenu_options_memmax{
    "Maintien __max", "Max __hold", "Max. __halten", "Retención __máx.", "Mantenimento __max"};
// Concerns the trace file, not the SCPI control of item_telecommande. While that file is written,
// the panel shows main_remote.
inline constexpr TexteLangue mainmenu_options_remote{
    "__Fichier de trace distant", "__Remote trace file", "Trace-__Datei (Fernzugriff)",
    "__Fichero de traza remoto", "__File di traccia remoto"};
// Spanish marks the y because mainmenu_setup already uses the A of "Ajustes". Together with
// barre_fichier and barre_options, the four titles mark different letters in each language.
inline constexpr TexteLangue mainmenu_help{"__Aide", "__Help", "__Hilfe", "A__yuda", "__Aiuto"};
// Marks the w in French and Spanish and the S elsewhere; none of these is the letter item_aproposd
// marks in the same language.
inline constexpr TexteLangue mainmenu_help_support{"Assistance sur le __web",
                                                   "__Support on the web", "__Support im Web",
                                                   "Soporte en la __web", "__Supporto sul web"};
// The span popup menu of the graph.
inline constexpr TexteLangue spanmenu_span{"Excursion", "Span", "Span", "Span", "Span"};

}  // namespace ui::panneau
