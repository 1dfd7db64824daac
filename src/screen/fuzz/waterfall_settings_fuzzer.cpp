// SPDX-License-Identifier: GPL-3.0-or-later
// The waterfall's settings file beside the program's settings, whatever it
// holds: the state read stays within the sizes the window can take.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "screen/waterfall_history.h"
#include "screen/waterfall_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("orv-waterfall-fuzz-" + std::to_string(::getpid()) + ".ini");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const screen::WaterfallWindowState s = screen::readWaterfallSettings(file);
  if (s.width < 100 || s.width > 10000 || s.height < 100 || s.height > 10000 ||
      s.rows < screen::WaterfallHistory::kMinRows || s.rows > screen::WaterfallHistory::kMaxRows) {
    __builtin_trap();
  }
  return 0;
}
