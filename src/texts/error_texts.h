// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages of the error boxes, one row per kind of failure, and the boxes'
// title.

#include <cstddef>

#include "texts/langue.h"

namespace ui {

// Supplies the wording of the error boxes in five languages and picks one text by kind of failure
// and language number. A LigneErreur value is directly a position in `erreur`; messageErreur
// fetches that row and lets text() choose the column, so a bad language number ends in English.
// Nothing checks the row the same way, so it must be one of the enumerators. The texts outside the
// table have no row number and are looked up with text() itself. Everything here is a compile-time
// constant, with no state and no order of calls.
inline constexpr TexteLangue titre_erreur{"Erreur", "Error", "Fehler", "Error", "Errore"};

// Rows of `erreur`.
enum LigneErreur : std::size_t {
  // Each value must stay equal to the position of its text in `erreur`. Inserting a row in the
  // middle means renumbering every later enumerator, or the boxes show the message of a
  // neighbouring failure.
  ErreurFichierIni = 0,
  // This row covers both the cable and the driver. Two narrower cases, access refused and no
  // bridge on the bus, have their own texts after the table.
  ErreurConnexionUsb = 1,
  ErreurAlimentation = 2,
  // The text has no final full stop, so fileErrorMessage can put a newline and the file's name
  // after it.
  ErreurOuvertureFichier = 3,
  // The text promises that the previous file is kept. It is true only for a save that leaves the
  // old file untouched until the new one is complete.
  ErreurEcritureFichier = 4,
  ErreurRepertoireTravail = 5,
  ErreurLancementExcel = 6,
  ErreurEcritureExcel = 7,
  // Unlike the rows above, the text is worded as a warning about EXCEL closing, not as an
  // operation that failed.
  ErreurFermetureExcel = 8,
};

// The size is the last enumerator plus one, 8 + 1 = 9. An extra row does not compile, but a
// missing one does and leaves an empty message at the end. Within a row the order is that of
// `langue`, and neighbouring literals without a comma join into one text: a comma lost between two
// languages merges them, shifts the later ones by one and leaves Italian empty.
inline constexpr std::array<TexteLangue, 9> erreur{
    TexteLangue{"Fichier ORV7300.INI introuvable", "File ORV7300.INI not found",
                "Setup file ORV7300.INI nicht gefunden", "Fichero ORV7300.INI no encontrado",
                "Impossibile trovare il file ORV7300.INI"},
    TexteLangue{"Problème de connexion. Verifier le branchement du cable USB et/ou l'installation "
                "du driver de l'appareil.",
                "Problem with connection. Check that the USB cable is correctly plugged in, and/or "
                "check that the device's driver has been installed.",
                "Verbindungsproblem. Überprüfen Sie den Anschluss des USB-Kabels und/oder die "
                "Installation des Treibers für das Gerät.",
                "Problema de conexión. Comprobar la conexión del cable USB y/o la instalación del "
                "driver del aparato.",
                "Problema di collegamento. Verificare il collegamento del cavo USB e/o "
                "l'installazione del driver dell'apparecchio."},
    TexteLangue{"Problème d'alimentation de l'analyseur. Verifier que l'appareil soit branché sur "
                "le secteur.",
                "Problem with the analyzer's power supply. Check that the device is plugged in to "
                "the mains power supply.",
                "Problem mit der Stromversorgung des Analysators. Überprüfen Sie, ob das Gerät an "
                "eine Steckdose angeschlossen ist.",
                "Problema de alimentación del analizador. Comprobar que el aparato está conectado "
                "al sector.",
                "Problema di alimentazione dell'analizzatore. Verificare che l'apparecchio sia "
                "collegato alla sezione di rete."},
    TexteLangue{"Impossible d'ouvrir le fichier", "Cannot open the file",
                "Datei kann nicht geöffnet werden", "No se puede abrir el fichero",
                "Impossibile aprire il file"},
    TexteLangue{"Impossible d'enregistrer le fichier, l'ancien fichier est conservé",
                "Cannot save the file, the previous file is kept",
                "Datei kann nicht gespeichert werden, die alte Datei bleibt erhalten",
                "No se puede guardar el fichero, se conserva el fichero anterior",
                "Impossibile salvare il file, il file precedente è conservato"},
    TexteLangue{"Répertoire de travail introuvable", "Working directory not found",
                "Arbeitsverzeichnis nicht gefunden", "Directorio de trabajo inexistente",
                "Directory di lavoro introvabile"},
    TexteLangue{"Impossible de lancer EXCEL", "Cannot launch EXCEL", "Fehler beim EXCEL starten",
                "Error en el lanzamiento de EXCEL", "Impossibile avviare EXCEL"},
    TexteLangue{"Erreur d'écriture vers EXCEL", "Error writing to EXCEL",
                "Fehler bei der Datenübertragung zum Blatt",
                "Error en la transferencia de los datos hacia la hoja",
                "Errore di scrittura su EXCEL"},
    TexteLangue{"Attention !  Fermeture d'EXCEL", "Warning !  EXCEL will be closed",
                "Achtung !  EXCEL beenden", "Cuidado !  EXCEL cerrado",
                "Attenzione !  Chiusura di EXCEL"}};

// The bridge is there but this user may not open its USB node: no row of
// `erreur` names this, and the cure is the udev rule the README gives.
inline constexpr TexteLangue acces_usb_refuse{
    "L'analyseur est branché mais cet utilisateur n'a pas le droit de l'utiliser. Installer la "
    "règle udev packaging/udev/60-orv7300-bridge.rules (voir README), puis débrancher et "
    "rebrancher l'analyseur.",
    "The analyzer is plugged in but this user may not use it. Install the udev rule "
    "packaging/udev/60-orv7300-bridge.rules (see the README), then unplug and replug the "
    "analyzer.",
    "Der Analysator ist angeschlossen, aber dieser Benutzer darf ihn nicht verwenden. Installieren "
    "Sie die udev-Regel packaging/udev/60-orv7300-bridge.rules (siehe README) und stecken Sie den "
    "Analysator dann aus und wieder ein.",
    "El analizador está conectado pero este usuario no puede utilizarlo. Instalar la regla udev "
    "packaging/udev/60-orv7300-bridge.rules (ver README) y luego desconectar y volver a conectar "
    "el analizador.",
    "L'analizzatore è collegato ma questo utente non può usarlo. Installare la regola udev "
    "packaging/udev/60-orv7300-bridge.rules (vedere README), poi scollegare e ricollegare "
    "l'analizzatore."};

// No channel listed and no bridge on the USB bus at all.
inline constexpr TexteLangue pont_absent{
    "Aucun périphérique USB 0403:6010 (le pont FT2232 de l'analyseur) n'est sur le bus USB : "
    "vérifier le câble et l'alimentation de l'analyseur (lsusb le liste quand il est là).",
    "No USB device 0403:6010 (the analyzer's FT2232 bridge) is on the USB bus: check the cable "
    "and the analyzer's power (lsusb lists it when it is there).",
    "Kein USB-Gerät 0403:6010 (die FT2232-Brücke des Analysators) am USB-Bus: Kabel und "
    "Stromversorgung des Analysators prüfen (lsusb listet es, wenn es da ist).",
    "Ningún dispositivo USB 0403:6010 (el puente FT2232 del analizador) está en el bus USB: "
    "comprobar el cable y la alimentación del analizador (lsusb lo lista cuando está).",
    "Nessun dispositivo USB 0403:6010 (il ponte FT2232 dell'analizzatore) è sul bus USB: "
    "verificare il cavo e l'alimentazione dell'analizzatore (lsusb lo elenca quando c'è)."};

// The view returned points at a string literal, so it stays valid for the whole run and the caller
// owns nothing. A caller that wants to add to the message copies it first, as fileErrorMessage
// does.
constexpr std::string_view messageErreur(LigneErreur ligne, int langue) {
  // The enum is unscoped with std::size_t beneath, so `ligne` indexes without a cast.
  // ErreurOuvertureFichier with `langue` 1 gives erreur[3], column 1, "Cannot open the file"; with
  // `langue` 7 the column falls back to 1 and the result is the same.
  return text(erreur[ligne], langue);
}

}  // namespace ui
