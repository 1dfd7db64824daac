// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emc_report.h"
#include "emc/report_description.h"
#include "platform/qt/emc_report_pdf.h"

namespace orv::cli {

// The result is first described in the chosen language, then rendered; the writer's success flag
// and `error` pass through unchanged.
bool WriteEmcReport(const emc::ScanResult& result, const emc::ScanIdentity& id, int langue,
                    const std::string& path, std::string& error) {
  return qtview::WriteEmcReportPdf(emc::DescribeReport(result, id, langue), path, error);
}

}  // namespace orv::cli
