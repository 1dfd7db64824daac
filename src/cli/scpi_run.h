// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// orv7300-sweep --scpi: the instrument brought up and served to remote
// clients until SIGTERM, SIGINT or SYST:EXIT. It sweeps only when told:
// single-sweep mode, on hold, until a client asks (INIT:IMM, INIT:CONT ON).

#include <ostream>

#include "cli/sweep_options.h"
#include "state/context.h"

namespace orv::cli {

// Runs on this thread, which becomes the UI thread; SIGTERM and SIGINT must
// be held (HoldTerminationSignals) before. Returns an exit code of
// sweep_run.h.
int RunScpi(Context& ctx, const SweepOptions& options, std::ostream& err);

}  // namespace orv::cli
