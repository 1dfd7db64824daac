// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the waterfall window and the image export.

#include "texts/langue.h"

namespace ui {

inline constexpr TexteLangue item_cascade{"Ca__scade ...", "__Waterfall ...", "__Wasserfall ...",
                                          "Ca__scada ...", "Ca__scata ..."};

inline constexpr TexteLangue item_image{"Enregistrer l'__image ...", "Save __image ...",
                                        "__Bild speichern ...", "Guardar __imagen ...",
                                        "Salva __immagine ..."};

inline constexpr TexteLangue titre_cascade{"ORV7300 - Cascade", "ORV7300 - Waterfall",
                                           "ORV7300 - Wasserfall", "ORV7300 - Cascada",
                                           "ORV7300 - Cascata"};

inline constexpr TexteLangue titre_image{"Enregistrer l'image", "Save image", "Bild speichern",
                                         "Guardar imagen", "Salva immagine"};

inline constexpr TexteLangue erreur_image{
    "L'image n'a pas pu être enregistrée :", "The image could not be saved:",
    "Das Bild konnte nicht gespeichert werden:", "No se pudo guardar la imagen:",
    "Impossibile salvare l'immagine:"};

inline constexpr TexteLangue cascade_pause{"Pause", "Pause", "Anhalten", "Pausa", "Pausa"};

inline constexpr TexteLangue cascade_reprise{"Reprendre", "Resume", "Fortsetzen", "Reanudar",
                                             "Riprendi"};

inline constexpr TexteLangue cascade_historique{"Historique (balayages)", "History (sweeps)",
                                                "Verlauf (Sweeps)", "Historial (barridos)",
                                                "Cronologia (scansioni)"};

inline constexpr TexteLangue cascade_age{"Secondes écoulées", "Seconds ago", "Sekunden zurück",
                                         "Segundos atrás", "Secondi fa"};

inline constexpr TexteLangue cascade_temps{"Temps dans le balayage (ms)", "Time in sweep (ms)",
                                           "Zeit im Sweep (ms)", "Tiempo en el barrido (ms)",
                                           "Tempo nella scansione (ms)"};

inline constexpr TexteLangue cascade_efface{
    "Effacé : le plan de balayage a changé", "Cleared: the sweep plan changed",
    "Gelöscht: der Sweep-Plan hat sich geändert", "Borrado: cambió el plan de barrido",
    "Cancellato: il piano di scansione è cambiato"};

inline constexpr TexteLangue cascade_attente{
    "En attente du prochain balayage", "Waiting for the next sweep",
    "Warten auf den nächsten Sweep", "Esperando el próximo barrido",
    "In attesa della prossima scansione"};

}  // namespace ui
