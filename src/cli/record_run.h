// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// orv7300-sweep --record: the instrument brought up with the settings given
// and every sweep recorded, for --count sweeps, --duration seconds, or until
// SIGTERM or SIGINT.

#include <ostream>

#include "cli/sweep_options.h"
#include "state/context.h"

namespace orv::cli {

// Runs on this thread, which becomes the UI thread; returns an exit code of
// sweep_run.h. Progress (sweeps and bytes) goes to `err` when `progress`.
int RunRecord(Context& ctx, const SweepOptions& options, std::ostream& err, bool progress);

}  // namespace orv::cli
