// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applies the command line's settings the way a configuration file is
// loaded: each value written into its control and the control's commit
// replayed, or the menu item's callback called, so the module, the sweep
// plan and the display follow exactly as for the operator.

#include <ostream>

#include "cli/sweep_options.h"
#include "state/context.h"

namespace orv::cli {

enum class ReplayOutcome {
  Applied,
  ModuleDown,  // the first commit could not bring the module up; it said why
  NotApplied,  // a menu choice left its setting unchanged; reported on `notes`
};

// Replays the settings on the main panel (ctx.in.app.Panel[MAIN] and its
// menu bar). The first commit brings the module up and starts the
// acquisition. Values the instrument corrected are reported on `notes`, one
// line each.
ReplayOutcome ApplySettings(Context& ctx, const SweepOptions& options, std::ostream& notes);

}  // namespace orv::cli
