// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// orv7300-sweep --emc: the pre-compliance scan run headless, its verdict
// table on stdout or in --table, a PDF report with --report, progress and
// the verdict on stderr. SIGINT or SIGTERM stop the scan; what was measured
// is still written, marked incomplete, and the settings are restored.

#include <ostream>
#include <span>
#include <string_view>

#include "cli/emc_options.h"
#include "emc/scan_sequencer.h"
#include "state/context.h"

namespace orv::cli {

// What the bench reads of a scan: the preview's time against its sweeps.
struct ScanFigures {
  double previewSeconds = 0.0;  // from the first preview request to the last reading
  int previewSweeps = 0;
};

// The scan on `ctx` (a fresh instrument) from this thread, the UI thread.
int RunEmcScan(Context& ctx, const EmcOptions& options, emc::ScanSequencer sequencer,
               std::ostream& out, std::ostream& err, bool terminal, ScanFigures* figures = nullptr);

// Exit codes of sweep_run.h: 0 the scan ran (whatever its verdict).
// `terminal`: stderr is a terminal, where progress keeps to one line.
int EmcMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
            bool terminal);

}  // namespace orv::cli
