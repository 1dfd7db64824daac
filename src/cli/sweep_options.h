// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of orv7300-sweep: what to measure, how many sweeps to take and
// how to print them. Parsing refuses anything outside the lists the panel's
// controls and the Setup menu offer, so every value given can be replayed.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/recording_options.h"
#include "remote/server/server_options.h"

namespace orv::cli {

enum class Detector { Peak, QuasiPeak };
enum class OutputFormat { Csv, Remote, RtlPower };

struct SweepOptions {
  bool sim = false;
  bool noPacing = false;           // simulator answers at once instead of at bus speed
  std::optional<double> center;    // MHz
  std::optional<double> start;     // MHz
  std::optional<double> stop;      // MHz
  std::optional<unsigned> span;    // MHz, one of the span ring's entries
  std::optional<int> sweepIndex;   // MAIN_SWEEP value 0..5
  std::optional<int> rbwIndex;     // MAIN_RBW entry index: 0 1 MHz, 1 120 kHz, 2 12 kHz
  std::optional<int> vbw;          // MAIN_VBW value: 0 300 kHz, 1 1 kHz, 2 10 kHz
  std::optional<int> refIndex;     // MAIN_REFLEVEL entry index: 0 +20, 1 0, 2 -20 dB
  std::optional<int> unit;         // 0 dBm, 1 dBuV
  std::optional<int> avgExponent;  // averaging over 2^avgExponent sweeps
  std::optional<Detector> detector;
  bool maxHold = false;
  int count = 1;
  bool countGiven = false;
  bool each = false;
  OutputFormat format = OutputFormat::Csv;
  std::optional<std::string> png;  // picture of the last sweep: PNG, or SVG by its name
  bool formatGiven = false;
  std::string xlsPath;  // --xls: the last trace as a workbook, nothing on stdout
  bool help = false;
  std::optional<remote::ServerOptions> scpi;  // --scpi [ADDR:]PORT: serve remote clients
  bool scpiFilesAnywhere = false;             // file commands may leave the working directory
  RecordingOptions recording;                 // --record, --replay and theirs
};

struct UsageError {
  std::string message;  // what was wrong, one line, without the usage line
};

using ParseResult = std::variant<SweepOptions, UsageError>;

// `args` excludes the program name.
ParseResult ParseOptions(std::span<const std::string_view> args);

// One line naming every option and its allowed values.
std::string UsageLine();

// Choice labels as the command line spells them, by the value stored.
std::string_view SpanLabel(unsigned spanMHz);
std::string_view SweepTimeLabel(int sweepIndex);
std::string_view RbwLabel(int rbwIndex);
std::string_view VbwLabel(int vbw);
std::string_view RefLabel(int refIndex);
std::string_view UnitLabel(int unit);

}  // namespace orv::cli
