// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the pre-compliance scan's report that the operator reads.

#include "texts/langue.h"

namespace ui::emc_texts {

// Holds the report's wording as compile-time constants, with the entries of each text in the order
// French, English, German, Spanish, Italian. Most are finished labels or sentences;
// `settingsFormat` and `limitFormat` are patterns whose numbered placeholders must keep the same
// meaning in all five languages. Terms such as the margin line recur across several texts, so a
// change of wording in one has to be carried into the others.
inline constexpr TexteLangue title{
    "Rapport de pré-conformité CEM", "EMC pre-compliance report", "EMV-Vorkonformitätsbericht",
    "Informe de precumplimiento CEM", "Rapporto di pre-conformità EMC"};
inline constexpr TexteLangue dateTime{"Date et heure", "Date and time", "Datum und Uhrzeit",
                                      "Fecha y hora", "Data e ora"};
// French and English are spelled alike here, yet both entries must stay: dropping one would move
// the later languages up a place.
inline constexpr TexteLangue module{"Module", "Module", "Modul", "Módulo", "Modulo"};
// {0} from, {1} to (MHz), {2} passes, {3} dwell (s).
inline constexpr TexteLangue settingsFormat{
    "{0:.2f}–{1:.2f} MHz, RBW 120 kHz ; aperçu : crête, maximum sur {2} passage(s) ; "
    "mesure finale : quasi-crête, {3} s",
    "{0:.2f}–{1:.2f} MHz, RBW 120 kHz; preview: peak, maximum over {2} pass(es); "
    "final: quasi-peak, {3} s",
    "{0:.2f}–{1:.2f} MHz, RBW 120 kHz; Übersicht: Spitzenwert, Maximum über {2} Durchlauf/"
    "Durchläufe; Endmessung: Quasi-Spitzenwert, {3} s",
    "{0:.2f}–{1:.2f} MHz, RBW 120 kHz; vista previa: pico, máximo de {2} pasada(s); "
    "medida final: cuasipico, {3} s",
    "{0:.2f}–{1:.2f} MHz, RBW 120 kHz; anteprima: picco, massimo su {2} passata/e; "
    "misura finale: quasi-picco, {3} s"};
inline constexpr TexteLangue settings{"Réglages", "Settings", "Einstellungen", "Ajustes",
                                      "Impostazioni"};
inline constexpr TexteLangue corrections{"Corrections", "Corrections", "Korrekturen",
                                         "Correcciones", "Correzioni"};
// The French, Spanish and Italian forms are feminine, agreeing with the word for correction, so
// they do not suit a masculine noun.
inline constexpr TexteLangue none{"aucune", "none", "keine", "ninguna", "nessuna"};
inline constexpr TexteLangue limit{"Limite", "Limit", "Grenzwert", "Límite", "Limite"};
// {0} limit name, {1} detector, {2} margin (dB).
inline constexpr TexteLangue limitFormat{"{0} ({1}), marge {2} dB", "{0} ({1}), margin {2} dB",
                                         "{0} ({1}), Abstand {2} dB", "{0} ({1}), margen {2} dB",
                                         "{0} ({1}), margine {2} dB"};
inline constexpr TexteLangue uncorrected{
    "Non corrigé (hors des tables)", "Not corrected (outside a table)",
    "Nicht korrigiert (außerhalb einer Tabelle)", "Sin corregir (fuera de una tabla)",
    "Non corretto (fuori da una tabella)"};
inline constexpr TexteLangue frequencyMhz{"Fréquence (MHz)", "Frequency (MHz)", "Frequenz (MHz)",
                                          "Frecuencia (MHz)", "Frequenza (MHz)"};
// Capitalised to stand alone; `detectorPeak` is the form for use inside a sentence.
inline constexpr TexteLangue peak{"Crête", "Peak", "Spitze", "Pico", "Picco"};
inline constexpr TexteLangue quasiPeak{"Quasi-crête", "Quasi-peak", "Quasi-Spitze", "Cuasipico",
                                       "Quasi-picco"};
// The detector a limit applies to, inside a sentence.
inline constexpr TexteLangue detectorQuasiPeak{"quasi-crête", "quasi-peak", "Quasi-Spitzenwert",
                                               "cuasipico", "quasi-picco"};
// Lower case except in German, where nouns keep their capital. As {1} of `limitFormat` with a
// margin of 6, the English text reads "(peak), margin 6 dB" after the limit's name.
inline constexpr TexteLangue detectorPeak{"crête", "peak", "Spitzenwert", "pico", "picco"};
inline constexpr TexteLangue detectorAverage{"moyenne", "average", "Mittelwert", "promedio",
                                             "media"};
// The unit is part of the heading here, whereas `limitFormat` writes dB after the number.
inline constexpr TexteLangue marginDb{"Marge (dB)", "Margin (dB)", "Abstand (dB)", "Margen (dB)",
                                      "Margine (dB)"};
inline constexpr TexteLangue verdict{"Verdict", "Verdict", "Urteil", "Veredicto", "Verdetto"};
inline constexpr TexteLangue correctionDb{"Correction (dB)", "Correction (dB)", "Korrektur (dB)",
                                          "Corrección (dB)", "Correzione (dB)"};
// In every language but English this word is contained in the `fail` text, for example CUMPLE in
// NO CUMPLE. Code that tells the verdicts apart by text must compare the whole string, not search
// for this one.
inline constexpr TexteLangue pass{"CONFORME", "PASS", "BESTANDEN", "CUMPLE", "CONFORME"};
inline constexpr TexteLangue fail{"NON CONFORME", "FAIL", "NICHT BESTANDEN", "NO CUMPLE",
                                  "NON CONFORME"};
// A third outcome beside pass and fail, so a report that is not a pass is not necessarily a fail.
inline constexpr TexteLangue incomplete{"INCOMPLET", "INCOMPLETE", "UNVOLLSTÄNDIG", "INCOMPLETO",
                                        "INCOMPLETO"};
inline constexpr TexteLangue overall{"Verdict global", "Overall verdict", "Gesamturteil",
                                     "Veredicto global", "Verdetto complessivo"};
inline constexpr TexteLangue stopped{
    "Balayage arrêté avant la fin.", "Scan stopped before the end.",
    "Messung vor dem Ende angehalten.", "Barrido detenido antes del final.",
    "Scansione interrotta prima della fine."};
// Speaks of the margin line, not the limit itself, and uses the same term as `legendMargin` in
// each language.
inline constexpr TexteLangue noSuspect{
    "Aucune émission au-dessus de la ligne de marge.", "No emission above the margin line.",
    "Keine Aussendung über der Abstandslinie.", "Ninguna emisión por encima de la línea de margen.",
    "Nessuna emissione sopra la linea di margine."};
// Names the preview with the same word as `settingsFormat`, so that the legend and the settings
// text can be matched by the reader.
inline constexpr TexteLangue legendTrace{
    "aperçu (crête, maximum)", "preview (peak, maximum held)", "Übersicht (Spitze, Maximum)",
    "vista previa (pico, máximo)", "anteprima (picco, massimo)"};
inline constexpr TexteLangue legendMargin{"ligne de marge", "margin line", "Abstandslinie",
                                          "línea de margen", "linea di margine"};
// German puts the final measurement in brackets, using the word Endmessung from `settingsFormat`,
// instead of an adjective as in the other languages.
inline constexpr TexteLangue legendQuasiPeak{"quasi-crête finale", "final quasi-peak",
                                             "Quasi-Spitze (Endmessung)", "cuasipico final",
                                             "quasi-picco finale"};
// Qualifies the verdict texts: even an overall pass is a pre-compliance result, so a translation
// must keep the statement that it does not replace an accredited test.
inline constexpr TexteLangue disclaimer{
    "Mesure de pré-conformité : elle ne remplace pas un essai en laboratoire accrédité.",
    "Pre-compliance measurement: it does not replace a test by an accredited laboratory.",
    "Vorkonformitätsmessung: sie ersetzt keine Prüfung durch ein akkreditiertes Labor.",
    "Medida de precumplimiento: no sustituye un ensayo en un laboratorio acreditado.",
    "Misura di pre-conformità: non sostituisce una prova in un laboratorio accreditato."};

}  // namespace ui::emc_texts
