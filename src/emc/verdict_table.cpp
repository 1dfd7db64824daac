// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/verdict_table.h"

#include <fmt/format.h>

namespace orv::emc {

// Writes a finished scan as text: '#' lines with identity, settings, limit, corrections and
// overall verdict, then the column header and a comma-separated line for each verdict row. Nothing
// is judged here; the levels, margins and verdicts come ready in the ScanResult. The fields of a
// row follow the order of kTableColumns, so the two must change together.
void WriteVerdictTable(std::ostream& out, const ScanResult& r, const ScanIdentity& id) {
  out << "# orv7300 pre-compliance scan, " << id.dateTime << '\n';
  out << "# module: " << id.module << '\n';
  out << fmt::format("# range: {:.2f}-{:.2f} MHz, preview passes: {}, quasi-peak dwell: {} s\n",
                     r.fromMHz, r.toMHz, r.passes, r.dwellS);
  out << "# limit: " << r.limit.name << " (" << DetectorName(r.limit.detector) << "), margin "
      << fmt::format("{}", r.marginDb) << " dB\n";
  out << "# corrections: " << r.corrections.Summary() << '\n';
  for (const std::string& range : r.uncorrected) out << "# not corrected: " << range << '\n';
  out << "# levels in " << UnitName(r.unit) << '\n';
  out << "# overall: " << OverallName(r.verdict.overall) << (r.stopped ? " (scan stopped)" : "")
      << '\n';
  out << kTableColumns << '\n';
  for (const VerdictRow& row : r.verdict.rows) {
    // Three decimals give the frequency to 1 kHz: 98.7654 MHz is written as 98.765.
    out << fmt::format("{:.3f},{:.2f},{:.2f},{:.2f},{:.2f},{},{:.2f}\n", row.freqMHz, row.peak,
                       row.quasiPeak, row.limit, row.marginDb, row.pass ? "PASS" : "FAIL",
                       row.correctionDb);
  }
}

}  // namespace orv::emc
