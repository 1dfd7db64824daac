// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pre-compliance report shows, in the operator's language, as plain
// data: a painter turns it into pages without knowing the scan.

#include <string>
#include <utility>
#include <vector>

#include "emc/scan_sequencer.h"
#include "emc/verdict_table.h"

namespace orv::emc {

struct ReportDescription {
  std::string title;
  std::vector<std::pair<std::string, std::string>> facts;  // label, value
  // The graph: the preview, the limit and the margin line per point (NaN:
  // nothing there) and the final quasi-peak readings as marks.
  std::string unit;
  std::vector<double> freqMHz;
  std::vector<double> level;
  std::vector<double> limit;
  std::vector<double> marginLine;
  std::vector<std::pair<double, double>> quasiPeakMarks;  // MHz, level
  std::vector<std::string> legend;                        // trace, limit, margin, quasi-peak
  std::vector<std::string> tableHeader;
  std::vector<std::vector<std::string>> tableRows;
  std::vector<bool> rowPasses;
  std::string emptyTable;  // said when there are no rows
  std::string overallLabel;
  std::string overallValue;
  bool overallPasses = false;
  std::vector<std::string> notes;
};

ReportDescription DescribeReport(const ScanResult& result, const ScanIdentity& id, int langue);

}  // namespace orv::emc
