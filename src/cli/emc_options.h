// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of the pre-compliance scan, `orv7300-sweep --emc LIMIT ...`.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "emc/correction_table.h"

namespace orv::cli {

struct EmcOptions {
  bool sim = false;
  bool noPacing = false;
  std::optional<int> refIndex;  // MAIN_REFLEVEL entry index
  std::string limit;            // built-in name or limit file
  std::optional<double> fromMHz;
  std::optional<double> toMHz;
  std::vector<std::pair<emc::CorrectionKind, std::string>> corrections;
  int passes = 1;
  double marginDb = 6.0;
  int peaks = 10;
  double distanceMHz = 1.0;
  double dwellS = 1.0;
  std::string tablePath;   // empty: the table goes to stdout
  std::string reportPath;  // empty: no report
  int langue = 1;          // of the report: 0 fr, 1 en, 2 de, 3 es, 4 it
};

struct EmcUsageError {
  std::string message;
};

// True when the command line asks for the scan.
bool IsEmcCommand(std::span<const std::string_view> args);
std::variant<EmcOptions, EmcUsageError> ParseEmcOptions(std::span<const std::string_view> args);
std::string EmcUsageLine();

}  // namespace orv::cli
