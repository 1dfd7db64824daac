// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "remote.txt": the latest trace with its settings, for other programs.
//
// File form: 8-bit text with CR LF line ends, the micro sign of "dBuV" as
// the single byte 0xB5, levels with three decimals. The not-yet-measured
// quasi-peak level -1e300 is written as "-1e300": its fixed-point form would
// run to over 300 digits, and every number reader takes the short form back
// to the same value.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "state/context.h"
#include "trace/trace_inputs.h"

namespace orv::trace {

inline constexpr std::string_view kRemoteFileName = "remote.txt";

// "%f[p3]" of a level, with the sentinel written as above.
std::string remoteLevelText(double level);

// The whole record for n = in.n points; the memory column appears when a
// memory trace is shown (in.plotM != 0).
std::string remoteRecord(const TraceInputs& in, std::span<const double> niv,
                         std::span<const double> nivMem);

// Writes under a temporary name in the same directory and renames it into
// place, so a reader opening the file mid-write sees the previous whole
// record, never a shortened one. Returns whether the file was replaced.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes);

// The record into kRemoteFileName of the working directory. A failure is
// said to the operator once, on the UI thread, until a write succeeds again
// or the option is switched on anew (Flags::remoteFileFailing); the next
// sweep tries again either way.
void writeRemoteFile(Context& ctx, std::string_view record);

}  // namespace orv::trace
