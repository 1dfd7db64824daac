// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The verdict table as CSV: '#' lines saying what was measured, then one
// header row and a row per suspect. Numbers without the locale.

#include <ostream>
#include <string>

#include "emc/scan_sequencer.h"

namespace orv::emc {

struct ScanIdentity {
  std::string dateTime;  // local, ISO 8601
  std::string module;    // module identity as the program names it
};

// The header row, as scripts read it.
inline constexpr const char* kTableColumns =
    "frequency_mhz,peak,quasi_peak,limit,margin_db,verdict,correction_db";

void WriteVerdictTable(std::ostream& out, const ScanResult& result, const ScanIdentity& id);

}  // namespace orv::emc
