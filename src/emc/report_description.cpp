// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/report_description.h"

#include <fmt/format.h>

#include "texts/emc_texts.h"

namespace orv::emc {
namespace t = ui::emc_texts;

namespace {

// There is no default case, so a compiler can warn when a new detector is not handled.
const ui::TexteLangue& DetectorText(LimitDetector d) {
  switch (d) {
    case LimitDetector::QuasiPeak:
      return t::detectorQuasiPeak;
    case LimitDetector::Peak:
      return t::detectorPeak;
    case LimitDetector::Average:
      break;
  }
  return t::detectorAverage;
}

}  // namespace

// Copies or formats everything it takes from the scan, so the description does not depend on the
// result staying alive.
ReportDescription DescribeReport(const ScanResult& r, const ScanIdentity& id, int langue) {
  const auto say = [langue](const ui::TexteLangue& text) {
    return std::string(ui::text(text, langue));
  };
  ReportDescription d;
  d.title = say(t::title);
  // A summary of exactly "none" is replaced by the translated word below; any other summary is
  // shown as it comes.
  const std::string corrections = r.corrections.Summary();
  d.facts = {
      {say(t::dateTime), id.dateTime},
      {say(t::module), id.module},
      {say(t::settings), fmt::format(fmt::runtime(ui::text(t::settingsFormat, langue)), r.fromMHz,
                                     r.toMHz, r.passes, r.dwellS)},
      {say(t::corrections), corrections == "none" ? say(t::none) : corrections},
      {say(t::limit), fmt::format(fmt::runtime(ui::text(t::limitFormat, langue)), r.limit.name,
                                  ui::text(DetectorText(r.limit.detector), langue), r.marginDb)},
  };
  // Each uncovered range gets a row of its own, repeating the same label.
  for (const std::string& range : r.uncorrected) d.facts.emplace_back(say(t::uncorrected), range);
  d.unit = std::string(UnitName(r.unit));
  d.freqMHz = r.trace.freqMHz;
  d.level = r.trace.level;
  d.limit = r.trace.limit;
  d.marginLine.reserve(d.limit.size());
  // A limit of 40 with a margin of 6 gives 34. NaN stays NaN, so gaps in the limit are gaps in the
  // margin line too.
  for (double l : d.limit) d.marginLine.push_back(l - r.marginDb);
  d.legend = {say(t::legendTrace), r.limit.name, say(t::legendMargin), say(t::legendQuasiPeak)};
  const std::string u = " (" + d.unit + ")";
  // The column order must match the cells pushed for each row below.
  d.tableHeader = {say(t::frequencyMhz), say(t::peak) + u, say(t::quasiPeak) + u,
                   say(t::limit) + u,    say(t::marginDb), say(t::verdict),
                   say(t::correctionDb)};
  for (const VerdictRow& row : r.verdict.rows) {
    // Marks, table rows and pass flags grow together, so one index refers to the same verdict row
    // in all three.
    d.quasiPeakMarks.emplace_back(row.freqMHz, row.quasiPeak);
    d.tableRows.push_back({fmt::format("{:.3f}", row.freqMHz), fmt::format("{:.1f}", row.peak),
                           fmt::format("{:.1f}", row.quasiPeak), fmt::format("{:.1f}", row.limit),
                           fmt::format("{:+.1f}", row.marginDb),
                           row.pass ? say(t::pass) : say(t::fail),
                           fmt::format("{:.1f}", row.correctionDb)});
    d.rowPasses.push_back(row.pass);
  }
  d.emptyTable = say(t::noSuspect);
  d.overallLabel = say(t::overall);
  // False for an incomplete scan as well as a failed one; only the text in overallValue tells them
  // apart.
  d.overallPasses = r.verdict.overall == Overall::Pass;
  d.overallValue = r.verdict.overall == Overall::Pass   ? say(t::pass)
                   : r.verdict.overall == Overall::Fail ? say(t::fail)
                                                        : say(t::incomplete);
  // The stop note, when there is one, comes ahead of the disclaimer, which is added to every
  // report.
  if (r.stopped) d.notes.push_back(say(t::stopped));
  d.notes.push_back(say(t::disclaimer));
  return d;
}

}  // namespace orv::emc
