// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file "orv7300.ini" (`rep_ini`) at start-up and exit, and the
// start-up configuration "dem.conf" beside it. UI thread only.

#include <filesystem>
#include <ostream>
#include <string>

#include "state/context.h"

namespace orv::files {

// The settings file in the directory the program may write (see
// WritableFilesDirectory): "orv7300.ini", or "orv7300-sim.ini" for the
// simulated analyser.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programDirectory,
                                       bool simulatedModule);
// "dem.conf" ("dem-sim.conf" for the simulated analyser), beside the
// settings file.
std::filesystem::path StartupConfigurationPath(const Application& app);

// "web-addresses.conf", beside the settings file.
std::filesystem::path WebAddressFilePath(const Application& app);

// Start-up: the web addresses of that file over the built-in ones (a missing
// file leaves them all); every line it ignores is reported on `notes`.
void LoadWebAddresses(Application& app, std::ostream& notes);

// Reads the settings file and applies it: plot style, colours, export
// directory, language, window geometry, save-at-exit and start-up choices,
// recent files. A missing or incomplete file is reported and replaced by
// the defaults.
void Charge_config(Context& ctx, const std::filesystem::path& path);

// Lines 1 to 14 of the settings file from the present values.
std::string Sauvegarde_Ini(const Instrument& in);

// Start-up with the last configuration: "dem.conf", or the default
// configuration when it cannot be read.
void LoadStartupConfiguration(Context& ctx);

// Exit: the settings (everything when "Save settings on exit" is checked,
// otherwise only line 1) and the recent files; "dem.conf" when the last
// configuration is the start-up choice. A failed save is reported.
void SaveAtExit(Context& ctx);

}  // namespace orv::files
