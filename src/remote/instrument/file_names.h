// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names a client sends: taken relative to the working directory and,
// unless the operator allowed any place, refused when they lead outside it
// ("..", an absolute path, or a link pointing away).

#include <filesystem>
#include <optional>
#include <string_view>

namespace orv::remote {

// The unquoted text of a string parameter ('name' or "name"), with doubled
// quotes made single; nothing when it is not a quoted string.
std::optional<std::string> Unquoted(std::string_view parameter);

// The full path for `name`, or nothing when it is refused.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& workingDirectory,
                                                  std::string_view name, bool anywhere);

}  // namespace orv::remote
