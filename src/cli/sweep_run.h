// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool's whole run on an instrument: panels, callbacks, settings,
// acquisition, the traces taken, the quit sequence and the output.

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/sweep_options.h"
#include "state/context.h"

namespace orv::cli {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // resource file, or no trace arrives
inline constexpr int kExitUsage = 2;     // bad option or value, unreadable scene
inline constexpr int kExitNoModule = 3;  // no bridge, module check failed, or module lost
inline constexpr int kExitSignal = 128;  // plus the signal's number: stopped by SIGTERM or SIGINT

// Runs the measurement on `ctx` (a fresh instrument, run-time and bridge)
// from this thread, which becomes the UI thread. Traces go to `out`;
// messages, corrections and progress (when `progress`) to `err`.
int RunSweep(Context& ctx, const SweepOptions& options, std::ostream& out, std::ostream& err,
             bool progress);

// The main panel loaded and its menu bar noted; false (and why on `err`)
// when the resource file is unusable.
bool LoadMainPanel(Context& ctx, std::ostream& err);

// The module back at rest and the channel closed, as at the program's end.
void ReleaseInstrument(Context& ctx);

// The program: parses `args` (without the program name), builds the
// simulated or the real instrument and runs it.
// Runs `run` on this thread against the instrument (libftdi1) or, with
// `sim`, the simulated module of ORV7300_SIM_SCENE; kExitUsage for a scene
// that cannot be used.
int WithInstrument(bool sim, bool noPacing, std::ostream& err,
                   const std::function<int(Context&)>& run);

int SweepMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              bool progress);

}  // namespace orv::cli
