// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waterfall_settings.h"

#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>

#include "screen/waterfall_history.h"

namespace screen {
namespace {

// Stores the waterfall window's state as key=value lines and reads it back. Reading starts from
// the defaults and replaces a field only when its whole value parses and lies in range, so a
// missing or partly damaged file still gives a complete state. Writing fills a temporary file next
// to the target and then renames it over the target.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 10000;

bool parseInt(std::string_view text, int low, int high, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first foreign character, so the end test is what rejects "300x". On
  // failure `out` is untouched and the caller's default survives.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

std::filesystem::path waterfallSettingsPath(const std::filesystem::path& settingsFile) {
  return settingsFile.parent_path() / (settingsFile.stem().string() + kWaterfallSettingsSuffix);
}

WaterfallWindowState readWaterfallSettings(const std::filesystem::path& file) {
  WaterfallWindowState state;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the '\r' of a CRLF ending, and parseInt would reject every value that
    // still carried it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, eq);
    const std::string_view value = std::string_view(line).substr(eq + 1);
    int open = 0;
    if (key == "open" && parseInt(value, 0, 1, open)) state.open = open != 0;
    if (key == "width") parseInt(value, kMinSide, kMaxSide, state.width);
    if (key == "height") parseInt(value, kMinSide, kMaxSide, state.height);
    if (key == "history") {
      parseInt(value, WaterfallHistory::kMinRows, WaterfallHistory::kMaxRows, state.rows);
    }
  }
  return state;
}

bool writeWaterfallSettings(const std::filesystem::path& file, const WaterfallWindowState& state,
                            std::string& error) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "open=" << (state.open ? 1 : 0) << "\r\nwidth=" << state.width
        << "\r\nheight=" << state.height << "\r\nhistory=" << state.rows << "\r\n";
    // Closing flushes the buffered text, so a write that fails only then still shows in the check
    // below.
    out.close();
    if (!out) {
      error = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // The message is built first because remove() overwrites ec.
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace screen
