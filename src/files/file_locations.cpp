// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_locations.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orv::files {
namespace {

// Chooses the directories for the program's own files and for exports, falling back step by step
// when a place is unset or unusable. DefaultExportDirectory compares the two paths it is given, so
// it expects the result of WritableFilesDirectory as its second argument.
std::filesystem::path UserConfigurationRoot() {
  // The XDG rule: only an absolute path counts.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return std::filesystem::path(home) / ".config";
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path WritableFilesDirectory(const std::filesystem::path& programDirectory) {
  // Creating a file in a directory takes both write and search permission.
  if (!programDirectory.empty() && ::access(programDirectory.c_str(), W_OK | X_OK) == 0)
    return programDirectory;
  std::filesystem::path dir = UserConfigurationRoot() / "orv7300";
  std::error_code ignored;  // a directory that cannot be made shows when saving fails
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

std::filesystem::path UserDocumentsDirectory() {
  std::error_code ec;
  // A fixed command: xdg-user-dir reads the desktop's own list of folders.
  if (FILE* answer = ::popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r")) {
    std::string line;
    // Only the first line counts. No output leaves an empty path, which fails the absolute test
    // below.
    for (int c = std::fgetc(answer); c != EOF && c != '\n'; c = std::fgetc(answer)) {
      line += static_cast<char>(c);
    }
    const bool ok = ::pclose(answer) == 0;
    const std::filesystem::path listed(line);
    // Without the xdg-user-dir command the shell exits with an error, ok is false and the home
    // folder is tried.
    if (ok && listed.is_absolute() && std::filesystem::is_directory(listed, ec)) return listed;
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    if (std::filesystem::is_directory(home, ec)) return home;
  }
  return {};
}

std::filesystem::path DefaultExportDirectory(const std::filesystem::path& programDirectory,
                                             const std::filesystem::path& filesDirectory) {
  // Equal paths mean the program directory was writable, so the desktop is not asked.
  if (filesDirectory == programDirectory) return programDirectory;
  const std::filesystem::path documents = UserDocumentsDirectory();
  return documents.empty() ? programDirectory : documents;
}

}  // namespace orv::files
