// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Labels of the main menu bar, replaced as a whole when the language changes.

#include "texts/langue.h"

namespace ui {

// Gives the main menu bar and its items their wording, one constant table per label, read through
// text() with the current language. The marked letter is chosen separately for each language, so
// it may sit at the start of a word in one and inside it in another. A mark therefore has to be
// compared with those of the neighbouring items language by language.
inline constexpr TexteLangue barre_fichier{"__Fichier", "__File", "__Datei", "__Fichero", "__File"};

inline constexpr TexteLangue barre_options{"__Options", "__Options", "__Optionen", "__Opciones",
                                           "__Opzioni"};

inline constexpr TexteLangue item_ouvrirS{"__Ouvrir Span ...", "__Open Span ...",
                                          "Sp__an öffnen ...", "__Abrir Span ...",
                                          "__Apri Span ..."};

inline constexpr TexteLangue item_enregistS{"__Enregistrer Span ...", "__Save Span ...",
                                            "Span s__peichern ...", "__Guardar Span ...",
                                            "__Salva Span ..."};

// Begins with the same verb as item_ouvrirS in French, Spanish and Italian, so the mark moves to
// the second letter there: O and u, A and b, A and p.
inline constexpr TexteLangue item_ouvrirC{"O__uvrir Configuration ...", "Open __Configuration ...",
                                          "__Konfiguration öffnen ...", "A__brir Configuración ...",
                                          "A__pri Configurazione ..."};

// The mark steps past the letter item_enregistS uses: S then a in English, p then e in German, S
// then l in Italian.
inline constexpr TexteLangue item_enregistC{
    "E__nregistrer Configuration ...", "S__ave Configuration ...", "Konfiguration sp__eichern ...",
    "G__uardar Configuración ...", "Sa__lva Configurazione ..."};

inline constexpr TexteLangue item_defaut{"__Configuration par défaut", "__Default configuration",
                                         "__Standardkonfiguration", "__Configuración por defecto",
                                         "__Configurazione predefinita"};

// Italian marks the t because item_enregistS already has S.
inline constexpr TexteLangue item_imprimer{"__Imprimer ...", "__Print ...", "__Drucken ...",
                                           "__Imprimir ...", "S__tampa ..."};

inline constexpr TexteLangue item_quitter{"__Quitter", "__Exit", "__Beenden", "__Salir", "__Esci"};

inline constexpr TexteLangue item_detect{"__Détecteur", "__Detector", "__Detektor", "__Detector",
                                         "__Rilevatore"};

inline constexpr TexteLangue item_unit{"__Unité", "__Unit", "__Einheit", "__Unidad", "__Unità"};

inline constexpr TexteLangue item_echelle{"__Echelle", "__Scale", "__Messbereich", "__Escala",
                                          "__Scala"};

// Marks the o in all five languages, since item_detect has the D in every one but Italian.
inline constexpr TexteLangue item_demod{"Dém__odulation", "Dem__odulation", "Dem__odulation",
                                        "Desm__odulación", "Dem__odulazione"};

// German marks the i, as item_echelle already has M for "Messbereich".
inline constexpr TexteLangue item_moy{"__Moyennage", "__Averaging", "M__ittelwert", "__Promedio",
                                      "__Media"};

inline constexpr TexteLangue item_aucun{"__Aucun", "__None", "__Nichts", "__Ninguna", "__Nessuna"};

// Neither this label nor item_suivant has a mark in any language, so they give no keyboard
// accelerator.
inline constexpr TexteLangue item_precedent{"Précédent", "Back", "Zurück", "Precedente",
                                            "Precedente"};

inline constexpr TexteLangue item_suivant{"Suivant", "Next", "Vor", "Siguiente", "Seguente"};

inline constexpr TexteLangue item_Mem{"__Mémoire", "__Memory", "__Speicher", "__Memoria",
                                      "__Memoria"};

inline constexpr TexteLangue item_Ref{"Référence", "Reference", "Referenz", "Referencia",
                                      "Riferimento"};

// Translated form of the memory mode that TypeRef and nomMemoire spell the same way in every
// language. Changing it here does not affect those.
inline constexpr TexteLangue item_SpanMRef{"Span - Référence", "Span - Reference",
                                           "Span - Referenz", "Span - Referencia",
                                           "Span - Riferimento"};

inline constexpr TexteLangue item_couleur{"__Couleurs ...", "__Colors ...", "__Farben ...",
                                          "__Colores ...", "__Colori ..."};

// The French mark falls inside the name: "E__XCEL" is displayed as "EXCEL" with X as the
// accelerator.
inline constexpr TexteLangue item_excel{"Exporter vers E__XCEL ...", "__Export to EXCEL ...",
                                        "__Exportieren zu EXCEL ...", "__Exportar hacia EXCEL ...",
                                        "__Esporta in EXCEL ..."};

inline constexpr TexteLangue item_langue{"__Langue", "__Language", "__Sprache", "__Idioma",
                                         "__Lingua"};

inline constexpr TexteLangue item_demarrage{"Démarrage", "Startup", "Start", "Inicio", "Avvio"};

// The Spanish mark stands before "Ú", which is two bytes in UTF-8 (C3 9A). Code that picks out the
// accelerator has to take the whole character, not one byte.
inline constexpr TexteLangue item_dernier{"__Dernière configuration", "__Last configuration",
                                          "__Letzte Konfiguration", "__Última configuración",
                                          "__Ultima configurazione"};

inline constexpr TexteLangue item_enregist2{
    "__Enregistrer la configuration en quittant", "__Save settings on exit",
    "__Konfiguration beim Beenden speichern", "__Grabar la configuación antes de salir",
    "__Salva la configurazione ed esci"};

// Its marks differ in each language from those of mainmenu_options_remote, the other label about
// remote use: d and F in French, c and R in English.
inline constexpr TexteLangue item_telecommande{
    "Commande à __distance (SCPI)", "Remote __control (SCPI)", "__Fernsteuerung (SCPI)",
    "Control __remoto (SCPI)", "Controllo __remoto (SCPI)"};

// Spanish marks the A here, while mainmenu_help, with the same words, marks the y.
inline constexpr TexteLangue item_aide{"__Aide", "__Help", "__Hilfe", "__Ayuda", "__Aiuto"};

inline constexpr TexteLangue item_aproposd{"A __propos de ...", "__About ...", "__Info über ...",
                                           "Acerca __de ...", "__Informazioni su ..."};

}  // namespace ui
