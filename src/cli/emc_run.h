#pragma once
// orv7300-sweep --emc: the pre-compliance scan run headless, its verdict
// table on stdout or in --table, a PDF report with --report, progress and
// the verdict on stderr. SIGINT or SIGTERM stop the scan; what was measured
// is still written, marked incomplete, and the settings are restored.

#include <ostream>
#include <span>
#include <string_view>

namespace orv::cli {

// Exit codes of sweep_run.h: 0 the scan ran (whatever its verdict).
// `terminal`: stderr is a terminal, where progress keeps to one line.
int EmcMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
            bool terminal);

}  // namespace orv::cli
