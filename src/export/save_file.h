// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a finished workbook without ever leaving a damaged one behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace orv::xls {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk
// and renames it over `path`. On failure the temporary file is removed, an
// existing `path` is left as it was, and the result is the reason (the
// system's words); on success the result is empty.
std::string SaveReplacing(const std::filesystem::path& path,
                          std::span<const std::uint8_t> bytes);

// Empty when `dir` is an existing directory this process may create files
// in, else the reason. The working directory of the process is not changed.
std::string CheckWritableDirectory(const std::filesystem::path& dir);

}  // namespace orv::xls
