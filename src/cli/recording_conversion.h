// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// orv7300-sweep --replay FILE: a recording converted to text, each sweep
// with its own time, as CSV or as rtl_power lines.

#include <ostream>

#include "cli/sweep_options.h"

namespace orv::cli {

// Returns an exit code of sweep_run.h; the rows go to `out`, why it failed
// to `err`.
int ConvertRecording(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace orv::cli
