// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the configuration and span files that the error table has no row
// for.

#include "texts/langue.h"

namespace ui {

// A span file with fewer levels than its sweep has points.
inline constexpr TexteLangue trace_incomplete{
    "Le fichier contient moins de points que le balayage : les points manquants sont affichés "
    "comme non mesurés.",
    "The file holds fewer points than the sweep: the missing points are shown as not measured.",
    "Die Datei enthält weniger Punkte als der Durchlauf: die fehlenden Punkte werden als nicht "
    "gemessen angezeigt.",
    "El fichero contiene menos puntos que el barrido: los puntos que faltan se muestran como no "
    "medidos.",
    "Il file contiene meno punti della scansione: i punti mancanti sono mostrati come non "
    "misurati."};

}  // namespace ui
