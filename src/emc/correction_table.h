// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Transducer factors between the antenna and the module's input. Each table
// is a text file of `frequency_MHz, dB` rows with frequencies rising; its kind
// says how the factor acts on a level read at the module.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emc/log_interpolation.h"
#include "emc/table_text.h"

namespace orv::emc {

enum class CorrectionKind {
  Antenna,    // dB/m, added: dBµV at the input becomes dBµV/m at the antenna
  Cable,      // loss in dB, added
  Amplifier,  // gain in dB, subtracted
  Other,      // dB, added
};

// Command-line spelling: "antenna", "cable", "amplifier", "other".
std::string_view KindName(CorrectionKind kind);
std::optional<CorrectionKind> KindFromName(std::string_view name);

struct CorrectionTable {
  CorrectionKind kind = CorrectionKind::Other;
  std::string name;  // the file's name, as the outputs quote it
  std::vector<LevelPoint> rows;
  bool enabled = true;

  // What the table adds to a level at `freqMHz` (negative for a gain);
  // nothing outside its rows.
  std::optional<double> TermAt(double freqMHz) const;
  double FromMHz() const { return rows.front().freqMHz; }
  double ToMHz() const { return rows.back().freqMHz; }
};

std::variant<CorrectionTable, ReadError> ParseCorrectionTable(std::string_view text,
                                                              CorrectionKind kind,
                                                              std::string name);

// Reads and parses a file; the error names the file and the line.
std::variant<CorrectionTable, std::string> LoadCorrectionTable(const std::string& path,
                                                               CorrectionKind kind);

// The enabled tables together.
class CorrectionSet {
 public:
  CorrectionSet() = default;
  explicit CorrectionSet(std::vector<CorrectionTable> tables) : tables_(std::move(tables)) {}

  const std::vector<CorrectionTable>& Tables() const { return tables_; }
  std::vector<CorrectionTable>& Tables() { return tables_; }

  // Sum of every enabled table's term; nothing where one of them has no row
  // range covering the frequency.
  std::optional<double> SumAt(double freqMHz) const;
  // The sums at rising frequencies (a trace's), NaN where SumAt has none.
  std::vector<double> SumsAlong(std::span<const double> freqMHz,
                                std::span<const double> logFreq) const;
  // An enabled antenna factor turns the levels into field strength.
  bool FieldStrength() const;
  // "name (kind), ..." of the enabled tables; "none" without any.
  std::string Summary() const;

 private:
  std::vector<CorrectionTable> tables_;
};

}  // namespace orv::emc
