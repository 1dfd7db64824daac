// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/file_helpers.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/uir/status.h"

namespace uir {

namespace fs = std::filesystem;

// Turns errors from std::filesystem into return codes or fallbacks. The program directory is found
// from the /proc/self/exe link, and the check for an installed copy reuses that same search.
int GetFileInfo(const fs::path& path, std::int64_t& size) {
  std::error_code ec;
  // A directory also counts as missing here, and size is then left untouched.
  if (!fs::is_regular_file(path, ec)) return 0;
  const auto bytes = fs::file_size(path, ec);
  // An existing file whose size cannot be read still returns 1, with size 0.
  size = ec ? 0 : static_cast<std::int64_t>(bytes);
  return 1;
}

int GetFileDate(const fs::path& path, int& month, int& day, int& year) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (ec) return UIE_FILE;
  // file_clock and system_clock differ only by a fixed offset.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&t, &local);
  month = local.tm_mon + 1;
  day = local.tm_mday;
  year = local.tm_year + 1900;
  return 0;
}

int DeleteFile(const fs::path& path) {
  std::error_code ec;
  // remove() returns false without an error for a missing file, so that gives UIE_FILE too.
  return fs::remove(path, ec) ? 0 : UIE_FILE;
}

fs::path ProgramDirectory(const fs::path& executable, const fs::path& installedRelative) {
  std::error_code ec;
  const auto real = fs::weakly_canonical(executable, ec);
  const auto beside = (ec ? executable : real).parent_path();
  if (installedRelative.empty()) return beside;
  // With the executable in /usr/bin, "../share/orv7300" becomes /usr/share/orv7300; if that is no
  // directory, the executable's own is used.
  const auto installed = (beside / installedRelative).lexically_normal();
  return fs::is_directory(installed, ec) ? installed : beside;
}

fs::path ProgramDirectory() {
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return ProgramDirectory(exe, ORV_INSTALLED_PROGRAM_DIR);
}

bool IsInstalledProgramDirectory(const fs::path& directory) {
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const auto program = ProgramDirectory(exe, ORV_INSTALLED_PROGRAM_DIR);
  const auto beside = fs::weakly_canonical(exe, ec).parent_path();
  // Equal paths mean the search fell back to the executable's own directory, so this is not an
  // installed layout.
  if (ec || program == beside) return false;
  return fs::weakly_canonical(directory, ec) == program;
}

}  // namespace uir
