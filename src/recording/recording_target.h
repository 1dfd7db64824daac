// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recording goes: a file path, or a PostgreSQL connection URI. A
// URI may carry a password; it is shown and kept only masked.

#include <string>
#include <string_view>

namespace orv::recording {

// "postgresql://..." or "postgres://...".
bool IsDatabaseUri(std::string_view target);

// The target with any password (in the user part or a password= parameter)
// replaced by "***"; a file path unchanged.
std::string MaskedTarget(std::string_view target);

}  // namespace orv::recording
