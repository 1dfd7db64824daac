// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/correction_table.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>

namespace orv::emc {
namespace {

// Both name lookups search this one table, so a new kind needs its row here; without it KindName
// falls back to "other" and KindFromName cannot find it.
constexpr std::array<std::pair<CorrectionKind, std::string_view>, 4> kKinds{{
    {CorrectionKind::Antenna, "antenna"},
    {CorrectionKind::Cable, "cable"},
    {CorrectionKind::Amplifier, "amplifier"},
    {CorrectionKind::Other, "other"},
}};

// Far beyond any transducer: a value past it is a typing error.
constexpr double kMaxFactorDb = 200.0;
// The parser's error messages spell out these limits as text, so a changed value must be changed
// there too.
constexpr double kMaxFreqMHz = 100000.0;
constexpr std::size_t kMaxRows = 100000;

}  // namespace

std::string_view KindName(CorrectionKind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return name;
  }
  return "other";
}

std::optional<CorrectionKind> KindFromName(std::string_view name) {
  for (const auto& [k, n] : kKinds) {
    if (n == name) return k;
  }
  return std::nullopt;
}

// Rows hold an amplifier's gain as a positive number and the sign turns here: 20 dB of gain gives
// a term of -20.
std::optional<double> CorrectionTable::TermAt(double freqMHz) const {
  const std::optional<double> db = InterpolateLogF(rows, freqMHz);
  if (!db) return std::nullopt;
  return kind == CorrectionKind::Amplifier ? -*db : *db;
}

// Stops at the first bad row and returns its line number, so a table is either complete or not
// returned at all. A new table starts enabled.
std::variant<CorrectionTable, ReadError> ParseCorrectionTable(std::string_view text,
                                                              CorrectionKind kind,
                                                              std::string name) {
  auto split = SplitRows(text);
  if (auto* error = std::get_if<ReadError>(&split)) return *error;
  CorrectionTable table{kind, std::move(name), {}, true};
  for (const TextRow& row : std::get<std::vector<TextRow>>(split)) {
    if (row.fields.size() != 2) {
      return ReadError{row.line, "expected two fields: frequency_MHz, dB"};
    }
    const std::optional<double> f = ParseNumber(row.fields[0]);
    const std::optional<double> db = ParseNumber(row.fields[1]);
    if (!f) return ReadError{row.line, "frequency \"" + row.fields[0] + "\" is not a number"};
    if (!db) return ReadError{row.line, "factor \"" + row.fields[1] + "\" is not a number"};
    // Zero and negative values have no logarithm, which the interpolation over log frequency
    // needs.
    if (*f <= 0.0 || *f > kMaxFreqMHz) {
      return ReadError{row.line, "frequency must lie above 0 and up to 100000 MHz"};
    }
    if (std::abs(*db) > kMaxFactorDb) return ReadError{row.line, "factor beyond ±200 dB"};
    // A repeated frequency is refused as well: two rows at one frequency would leave an interval
    // of zero width to interpolate over.
    if (!table.rows.empty() && *f <= table.rows.back().freqMHz) {
      return ReadError{row.line, "frequencies must rise from row to row"};
    }
    // Checked before the row is added, so exactly kMaxRows rows are accepted and the next one
    // fails.
    if (table.rows.size() == kMaxRows) return ReadError{row.line, "more than 100000 rows"};
    table.rows.push_back({*f, *db});
  }
  if (table.rows.size() < 2) return ReadError{0, "a table needs at least two rows"};
  return table;
}

std::variant<CorrectionTable, std::string> LoadCorrectionTable(const std::string& path,
                                                               CorrectionKind kind) {
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(path, why);
  if (!text) return path + ": " + why;
  // Only the last path component becomes the table's name, while errors quote the full path.
  auto parsed =
      ParseCorrectionTable(*text, kind, std::filesystem::path(path).filename().string());
  if (auto* error = std::get_if<ReadError>(&parsed)) return Describe(path, *error);
  return std::get<CorrectionTable>(std::move(parsed));
}

// With no enabled table the sum is 0, not nothing. Antenna 14, cable 2 and amplifier 20 give 14 +
// 2 - 20 = -4 dB.
std::optional<double> CorrectionSet::SumAt(double freqMHz) const {
  double sum = 0.0;
  for (const CorrectionTable& t : tables_) {
    if (!t.enabled) continue;
    const std::optional<double> term = t.TermAt(freqMHz);
    if (!term) return std::nullopt;
    sum += *term;
  }
  return sum;
}

// Gives the same sums as SumAt, but walks each table once alongside the trace instead of searching
// it for each point. Both spans are indexed together, so logFreq needs an entry for every
// frequency, and the frequencies must rise.
std::vector<double> CorrectionSet::SumsAlong(std::span<const double> freqMHz,
                                             std::span<const double> logFreq) const {
  std::vector<double> sums(freqMHz.size(), 0.0);
  for (const CorrectionTable& t : tables_) {
    if (!t.enabled) continue;
    RisingLogF walk(t.rows);
    // The same sign rule as in TermAt, which this path bypasses; the two must stay in step.
    const double sign = t.kind == CorrectionKind::Amplifier ? -1.0 : 1.0;
    for (std::size_t i = 0; i < freqMHz.size(); ++i) {
      const std::optional<double> db = walk.At(freqMHz[i], logFreq[i]);
      // NaN survives every later addition, so one table that does not cover a point leaves that
      // point without a sum whatever the others hold.
      sums[i] += db ? sign * *db : std::numeric_limits<double>::quiet_NaN();
    }
  }
  return sums;
}

// A disabled antenna table does not count, so switching it off also changes what this reports.
bool CorrectionSet::FieldStrength() const {
  for (const CorrectionTable& t : tables_) {
    if (t.enabled && t.kind == CorrectionKind::Antenna) return true;
  }
  return false;
}

std::string CorrectionSet::Summary() const {
  std::string s;
  for (const CorrectionTable& t : tables_) {
    if (!t.enabled) continue;
    if (!s.empty()) s += ", ";
    s += t.name + " (" + std::string(KindName(t.kind)) + ")";
  }
  return s.empty() ? "none" : s;
}

}  // namespace orv::emc
