// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/file_names.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace orv::remote {

// Turns a client's quoted string into a path that may be used. Unquoted strips the outer quotes
// and halves doubled ones, so 'a''b' gives a'b; ConfinedPath then resolves the name fully before
// comparing it with the working directory.
std::optional<std::string> Unquoted(std::string_view p) {
  if (p.size() < 2 || (p.front() != '"' && p.front() != '\'') || p.back() != p.front()) {
    return std::nullopt;
  }
  const char quote = p.front();
  std::string out;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    out += p[i];
    if (p[i] == quote) ++i;  // a doubled quote stands for one
  }
  return out;
}

std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& workingDirectory,
                                                  std::string_view name, bool anywhere) {
  namespace fs = std::filesystem;
  // An embedded null would cut the name short wherever it is used as a C string.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::absolute(workingDirectory, error), error);
  if (error) return std::nullopt;
  const fs::path asked(name);
  // Links already in place are followed, so one pointing away is caught.
  const fs::path full = fs::weakly_canonical(base / asked, error);
  if (error || !full.has_filename()) return std::nullopt;
  if (anywhere) return full;
  // The comparison goes by path component, so with base /data/run the path /data/run2/x is refused
  // although its text starts the same.
  const auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (b != base.end()) return std::nullopt;
  return full;
}

}  // namespace orv::remote
