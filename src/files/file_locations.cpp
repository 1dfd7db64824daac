// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_locations.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace orv::files {
namespace {

std::filesystem::path UserConfigurationRoot() {
  // The XDG rule: only an absolute path counts.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return std::filesystem::path(home) / ".config";
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path WritableFilesDirectory(const std::filesystem::path& programDirectory) {
  if (!programDirectory.empty() && ::access(programDirectory.c_str(), W_OK | X_OK) == 0)
    return programDirectory;
  std::filesystem::path dir = UserConfigurationRoot() / "orv7300";
  std::error_code ignored;  // a directory that cannot be made shows when saving fails
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace orv::files
