// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's recording options: --record with its station, note,
// what to keep and how long, and --replay with the stretch to convert.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recording/sweep_record.h"

namespace orv::cli {

struct RecordingOptions {
  std::vector<std::string> record;  // --record FILE|URI, once or more
  std::optional<double> durationS;  // --duration SECONDS
  std::string station;
  std::string note;
  recording::Keep keep = recording::Keep::Every;
  double intervalS = 0.0;
  std::optional<std::string> replay;  // --replay FILE
  std::optional<std::int64_t> fromNs;
  std::optional<std::int64_t> toNs;
};

// Outcome of offering one argument to the recording options.
struct OptionTaken {
  bool taken = false;  // the argument was one of these options
  std::optional<std::string> error;
};

// Takes `args[i]` (and its value, inline after '=' or the next argument,
// advancing `i`) when it names a recording option.
OptionTaken TakeRecordingOption(std::span<const std::string_view> args, std::size_t& i,
                                std::string_view name, std::optional<std::string_view> inlineValue,
                                RecordingOptions& o);

// Options that do not go together; nothing when all is well.
std::optional<std::string> CheckRecordingOptions(const RecordingOptions& o);

// UTC time "YYYY-MM-DDTHH:MM:SS[.fraction][Z]" (or with a space for T), or
// seconds since the epoch; ns since the epoch.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
// The same form back, with nanoseconds: "2027-01-01T01:02:03.000000000Z".
std::string UtcTimeText(std::int64_t ns);

// The recording options of the usage line.
std::string RecordingUsage();

}  // namespace orv::cli
