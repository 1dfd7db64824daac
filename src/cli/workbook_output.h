// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --xls: the last trace as the export panel would write it, in the styles of
// the template beside the program.

#include <ostream>
#include <string>

#include "cli/trace_output.h"
#include "state/context.h"

namespace orv::cli {

// Writes the workbook to `path` (replacing it only once complete), the
// heading read from the main panel of `ctx`. False, with the reason on `err`,
// when the template is unusable or the file cannot be written.
bool WriteWorkbookFile(Context& ctx, const CapturedTrace& trace, const std::string& path,
                       std::ostream& err);

}  // namespace orv::cli
