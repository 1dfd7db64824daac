// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps the files it writes for itself ("orv7300.ini",
// "dem.conf"). Files the operator names (.cfg, .spn) go where the operator
// chooses.

#include <filesystem>

namespace orv::files {

inline constexpr const char* kSettingsFileName = "orv7300.ini";
inline constexpr const char* kStartupConfigurationName = "dem.conf";

// The program directory when this process may write there (a build tree, a
// portable install); otherwise the per-user directory
// $XDG_CONFIG_HOME/orv7300 (~/.config/orv7300 without it), created here when
// missing. An installed program directory is never written.
std::filesystem::path WritableFilesDirectory(const std::filesystem::path& programDirectory);

}  // namespace orv::files
