// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pre-compliance report as a PDF: the description's facts, the graph of
// the preview with the limit, the margin line and the quasi-peak results,
// the verdict table and the overall verdict, on A4 pages.

#include <string>

#include "emc/report_description.h"

namespace qtview {

// Writes through a temporary file beside `path`; false with the reason.
bool WriteEmcReportPdf(const orv::emc::ReportDescription& report, const std::string& path,
                       std::string& error);

}  // namespace qtview
