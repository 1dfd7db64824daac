// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan's PDF report, for --report.

#include <string>

#include "emc/scan_sequencer.h"
#include "emc/verdict_table.h"

namespace orv::cli {

// False with the reason; also when the tool was built without Qt.
bool WriteEmcReport(const emc::ScanResult& result, const emc::ScanIdentity& id, int langue,
                    const std::string& path, std::string& error);

}  // namespace orv::cli
