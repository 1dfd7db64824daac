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
// Directory of the running executable.
std::filesystem::path ExecutableDirectory();

}  // namespace uir
