// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps the files it writes for itself ("orv7300.ini",
// "dem.conf"). Files the operator names (.cfg, .spn) go where the operator
// chooses.

#include <filesystem>

namespace orv::files {

inline constexpr const char* kSettingsFileName = "orv7300.ini";
inline constexpr const char* kStartupConfigurationName = "dem.conf";
// The simulated analyser keeps its own, in the same formats, so practice on
// it never becomes the instrument's set-up.
inline constexpr const char* kSimulatedSettingsFileName = "orv7300-sim.ini";
inline constexpr const char* kSimulatedStartupConfigurationName = "dem-sim.conf";

// The program directory when this process may write there (a build tree, a
// portable install); otherwise the per-user directory
// $XDG_CONFIG_HOME/orv7300 (~/.config/orv7300 without it), created here when
// missing. An installed program directory is never written.
std::filesystem::path WritableFilesDirectory(const std::filesystem::path& programDirectory);

// The user's documents folder as the desktop names it (`xdg-user-dir
// DOCUMENTS`), else the home folder; empty when neither is known.
std::filesystem::path UserDocumentsDirectory();

// Where exports go by default: the program directory while the program keeps
// its own files there (`filesDirectory`, see WritableFilesDirectory), else
// (installed, or not writable) the user's documents folder.
std::filesystem::path DefaultExportDirectory(const std::filesystem::path& programDirectory,
                                             const std::filesystem::path& filesDirectory);

}  // namespace orv::files
