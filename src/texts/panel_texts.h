// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Panel titles and control labels, set each time their panel is opened.

#include "texts/langue.h"

namespace ui {

inline constexpr TexteLangue titreRef{"Référence de l'échelle", "Scale reference", "Skalenreferenz",
                                      "Referencia de la escala", "Referenza di scala"};

// The range is written into the words of all five languages, so a change of limits means editing
// each text.
inline constexpr TexteLangue NiveauMax{
    "Décalage du niveau max (de 0 àt -50dB)", "Maximum level shift (from 0 to -50dB)",
    "Offset des max. Pegels (von 0 bis -50dB)", "Diferencia máx. de nivel (de 0 a -50dB)",
    "Sfasamento del livello massimo (di 0 a -50dB)"};

inline constexpr TexteLangue NbPeak{"Nombre de Peaks", "Number of Peaks", "Anzahl der Peaks",
                                    "Número de Peaks", "Numero di Peaks"};

// Titles the COLORS panel, despite its general wording.
inline constexpr TexteLangue configuration{"Configuration", "Setup", "Konfiguration",
                                           "Configuación", "Configurazione"};

inline constexpr TexteLangue parcour{"Parcourir", "Browse", "Blättern", "Recorrer", "Sfoglia"};

inline constexpr TexteLangue travail{"Répertoire de travail", "Working Directory",
                                     "Arbeitsverzeichnis", "Directorio de trabajo",
                                     "Directory di lavoro"};

// The one label in these tables with an accelerator mark; the doubled underscore must stay
// directly before the letter it marks.
inline constexpr TexteLangue lancer{"__Lancer", "__Run", "__Starten", "__Lanzar", "__Avvio"};

inline constexpr TexteLangue exporter{"Exporter", "Export", "Exportieren", "Exportar", "Esporta"};

inline constexpr TexteLangue quitter{"Quitter", "Quit", "Benden", "Salir", "Esci"};

// Labels the file name control, EXPORT_FILENAME.
inline constexpr TexteLangue nom_feuil{"Feuille (*.XLS)", "Sheet (*.XLS)", "Blatt (*.XLS)",
                                       "Hoja (*.XLS)", "Foglio (*.XLS)"};

inline constexpr TexteLangue message{"Message", "Message", "Nachricht", "Mensaje", "Messaggio"};

// The export panel's switch that opens each written sheet in the desktop's
// spreadsheet program; an addition of this program, not of the original tables.
inline constexpr TexteLangue ouvrir_feuille{
    "Ouvrir la feuille après l'export", "Open the sheet after export",
    "Blatt nach dem Export öffnen", "Abrir la hoja después de exportar",
    "Apri il foglio dopo l'esportazione"};

}  // namespace ui
