// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and saving the program's files whole. A save never leaves a
// truncated or half-old file: the bytes go to a temporary file beside the
// target, are flushed to the disk, and the temporary file is renamed over
// the target. On any failure the old file stays as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::files {

enum class FileError {
  None,
  CannotOpen,   // missing, unreadable, not a regular file, or far too large
  CannotWrite,  // directory refuses the new file, disk full, rename refused
};

// Larger files are none of ours (a span file is about 50 kB).
inline constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

FileError ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

FileError ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace orv::files
