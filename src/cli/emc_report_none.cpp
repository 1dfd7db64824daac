// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emc_report.h"

namespace orv::cli {

// Leaves `path` untouched; RunEmcScan prints the reason and counts the report as unwritten.
bool WriteEmcReport(const emc::ScanResult&, const emc::ScanIdentity&, int, const std::string&,
                    std::string& error) {
  error = "this build has no Qt to write reports with";
  return false;
}

}  // namespace orv::cli
