#pragma once
// Texts that tell the operator why a choice was not carried out.

#include "texts/langue.h"

namespace ui {

// Setup > Detector > Quasi-peak while the span is above 100 MHz.
inline constexpr TexteLangue messag_qpeak_span{
    "La détection quasi-crête demande une excursion de 100 MHz au plus : choisissez d'abord "
    "une excursion plus petite.",
    "Quasi-peak detection needs a span of 100 MHz or less: choose a smaller span first.",
    "Die Quasi-Spitzenwert-Erkennung braucht einen Span von höchstens 100 MHz: wählen Sie "
    "zuerst einen kleineren Span.",
    "La detección de cuasi-pico necesita un span de 100 MHz como máximo: elija primero un span "
    "menor.",
    "Il rivelatore di quasi-picco richiede uno span di 100 MHz al massimo: scegliere prima uno "
    "span più piccolo."};

}  // namespace ui
