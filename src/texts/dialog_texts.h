// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the confirmations, file selections and export messages. Texts
// ending in "\n" are shown as they are, line feed included.

#include <cstddef>

#include "texts/langue.h"

namespace ui {

inline constexpr TexteLangue confir1{
    "Êtes-vous sûr de vouloir quitter ORV7300 ?\n", "Are you sure you want to quit ORV7300 ?\n",
    "Wollen sie ORV7300 beenden ??\n", "Está a punto de salir de ORV7300 ?\n",
    "Uscire da ORV7300 ?\n"};

inline constexpr TexteLangue confir2{
    "Fichier existant !   Voulez-vous l'écraser ?\n",
    "File already exists !   Replace existing file ?\n", "Datei existiert! Löschen ?\n",
    "Fichero existente! Susituir ?\n", "File esistente! Sovrascrivere ?\n"};

inline constexpr TexteLangue ouvrir{"Ouvrir", "Open", "Öffnen", "Abrir", "Apri"};

inline constexpr TexteLangue enregist{"Enregistrer", "Save", "Speichern", "Guardar", "Salva"};

inline constexpr TexteLangue titre_feuille{"Feuille EXCEL", "EXCEL Sheet", "EXCEL Blatt",
                                           "Hoja de EXCEL", "Foglio EXCEL"};

inline constexpr TexteLangue messag_ecras{
    "Feuille déja existante !    Ecraser les données ?\n",
    "Sheet already exist !    Overwrite Data ?\n", "Blatt existiert!    Löschen ?\n",
    "Hoja existente !    Susituir ?\n", "Foglio già esistente !    Sovrascrivere i dati ?"};

inline constexpr TexteLangue messag_pret{"EXCEL Prêt !\n", "EXCEL Ready !\n", "EXCEL fertig !\n",
                                         "EXCEL listo !\n", "EXCEL pronto !"};

inline constexpr TexteLangue messag_fin{"Feuille prête.\n", "Sheet ready.\n", "Blatt fertig.\n",
                                        "Hoja lista.\n", "Foglio pronto.\n"};

// The remote-control server could not listen; the reason follows.
inline constexpr TexteLangue messag_telecommande{
    "La commande à distance ne peut pas démarrer : ", "Remote control cannot start: ",
    "Die Fernsteuerung kann nicht starten: ", "El control remoto no puede iniciarse: ",
    "Il controllo remoto non può avviarsi: "};

// The two button words of the yes/no confirmations: entry 2 * langue is the
// negative word, entry 2 * langue + 1 the positive one.
inline constexpr std::array<std::string_view, 2 * nbLangues> cmdOui{"Non",  "Oui",  //
                                                                    "No",   "Yes",  //
                                                                    "Nein", "Ja",   //
                                                                    "No",   "Si",   //
                                                                    "No",   "Si"};

constexpr std::string_view motNon(int langue) {
  return cmdOui[2 * static_cast<std::size_t>(langueValide(langue))];
}

constexpr std::string_view motOui(int langue) {
  return cmdOui[2 * static_cast<std::size_t>(langueValide(langue)) + 1];
}

}  // namespace ui
