// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File queries of the run-time, on std::filesystem.

#include <cstdint>
#include <filesystem>

namespace uir {

// 1 when the file exists (size set), 0 when it does not.
int GetFileInfo(const std::filesystem::path& path, std::int64_t& size);
// Last modification date, local time; 0 or UIE_FILE.
int GetFileDate(const std::filesystem::path& path, int& month, int& day, int& year);
// 0, or UIE_FILE when the file could not be deleted.
int DeleteFile(const std::filesystem::path& path);
// The program directory: beside the executable (a build tree), or, when the
// executable is installed, the directory `installedRelative` names from the
// executable's real directory (e.g. "../share/orv7300"). Symbolic links to
// the executable are followed first.
std::filesystem::path ProgramDirectory(const std::filesystem::path& executable,
                                       const std::filesystem::path& installedRelative);
// ProgramDirectory of the running executable, with the install layout of
// this build.
std::filesystem::path ProgramDirectory();
// True when `directory` is the program directory of an installed executable
// (found through the install layout, not beside it): never written to, even
// by a process that could.
bool IsInstalledProgramDirectory(const std::filesystem::path& directory);

}  // namespace uir
