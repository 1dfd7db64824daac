// SPDX-License-Identifier: GPL-3.0-or-later
// The file name of an MMEM or HCOP command as a client sends it: unquoted,
// then placed in a working directory. A name that is let through always
// lies inside that directory.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "remote/instrument/file_names.h"

namespace fs = std::filesystem;

namespace {

// A working directory with a subfolder and a link leading out of it.
const fs::path& WorkingDirectory() {
  static const fs::path dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("orv-file-name-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "sub");
    std::error_code ignored;
    fs::create_directory_symlink("/", d / "out", ignored);
    return fs::canonical(d);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view parameter(reinterpret_cast<const char*>(data), size);
  const auto name = orv::remote::Unquoted(parameter);
  if (!name) return 0;
  const fs::path& dir = WorkingDirectory();
  const auto path = orv::remote::ConfinedPath(dir, *name, false);
  if (!path) return 0;
  const fs::path relative = fs::weakly_canonical(*path).lexically_relative(dir);
  if (relative.empty() || *relative.begin() == "..") __builtin_trap();
  return 0;
}
