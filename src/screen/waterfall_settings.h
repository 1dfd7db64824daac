// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The waterfall window's state between runs (open, size, history length),
// kept in a small file of its own beside the settings file, so the settings
// file keeps exactly the lines other programs read.

#include <filesystem>
#include <string>

namespace screen {

struct WaterfallWindowState {
  bool open = false;
  int width = 800;
  int height = 320;
  int rows = 200;  // history length in sweeps
  bool operator==(const WaterfallWindowState&) const = default;
};

// "orv7300-waterfall.ini" beside "orv7300.ini", "orv7300-sim-waterfall.ini"
// beside the simulated analyser's "orv7300-sim.ini".
inline constexpr const char* kWaterfallSettingsSuffix = "-waterfall.ini";

// Beside `settingsFile`, named after it.
std::filesystem::path waterfallSettingsPath(const std::filesystem::path& settingsFile);

// A missing file gives the defaults; unknown lines and values out of range
// are ignored, each value falling back to its default.
WaterfallWindowState readWaterfallSettings(const std::filesystem::path& file);

// Through a temporary file renamed into place; false with the reason.
bool writeWaterfallSettings(const std::filesystem::path& file, const WaterfallWindowState& state,
                            std::string& error);

}  // namespace screen
