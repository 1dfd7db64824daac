// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator is told when a file cannot be read or saved, in the current
// language, with the file's name. UI thread only.

#include <string_view>

#include "files/file_io.h"
#include "state/context.h"

namespace orv::files {

// Nothing is shown for FileError::None.
void ReportFileError(Context& ctx, FileError error, std::string_view path);

}  // namespace orv::files
