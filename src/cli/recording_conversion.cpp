// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recording_conversion.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>
#include <vector>

#include "cli/sweep_run.h"
#include "cli/trace_output.h"
#include "recording/recording_reader.h"

namespace orv::cli {
namespace {

// CSV: one row per point, "start_utc,frequency_mhz,level,unit"; the
// frequencies to the hertz.
void WriteCsvRows(std::ostream& out, const recording::SweepRecord& r) {
  // Formatted once, as all points of a sweep carry its start time.
  const std::string when = UtcTimeText(r.startNs);
  std::string rows;
  for (int k = 0; k < r.points(); ++k) {
    // Computed from the index instead of by repeated addition, so rounding errors do not pile up.
    // With firstHz 30000000 and stepHz 25000, point 2 prints as 30.050000. At zero span the step
    // is 0 and all rows show the same frequency.
    const double mhz = (r.firstHz + r.stepHz * k) / 1e6;
    fmt::format_to(std::back_inserter(rows), "{},{:.6f},{:.3f},{}\n", when, mhz,
                   r.levels[static_cast<std::size_t>(k)], r.unit);
  }
  out << rows;
}

void WriteRtlPowerRow(std::ostream& out, const recording::SweepRecord& r) {
  // rtl_power writes the local time of the sweep.
  const std::time_t t = static_cast<std::time_t>(r.startNs / 1000000000);
  std::tm local{};
  localtime_r(&t, &local);
  const std::vector<double> levels(r.levels.begin(), r.levels.end());
  // The product of averaging and merged goes out as one number: 4 and 3 are written as 12.
  out << RtlPowerLine(local, r.firstHz, r.stepHz, r.averaging * r.merged, levels) << '\n';
}

}  // namespace

// Streams the sweeps from the reader to `out` one by one, with no instrument involved. `replay`
// must be set, as it is dereferenced without a test.
int ConvertRecording(const SweepOptions& o, std::ostream& out, std::ostream& err) {
  const RecordingOptions& ro = o.recording;
  std::string error;
  std::unique_ptr<recording::RecordingReader> reader =
      recording::RecordingReader::Open(*ro.replay, error);
  if (!reader) {
    err << "orv7300-sweep: --replay: " << *ro.replay << ": " << error << '\n';
    return kExitFailure;
  }
  const bool rtl = o.format == OutputFormat::RtlPower;
  // Only CSV has a header line, and it is written even if no sweep follows.
  if (!rtl) out << "start_utc,frequency_mhz,level,unit\n";
  long zeroSpan = 0;
  long written = 0;
  // A missing time bound becomes the extreme of the 64-bit range, which leaves that side open.
  const bool ok = reader->ForEach(
      ro.fromNs.value_or(std::numeric_limits<std::int64_t>::min()),
      ro.toNs.value_or(std::numeric_limits<std::int64_t>::max()),
      [&](const recording::SweepRecord& r) {
        if (rtl && r.stepHz == 0.0) {
          ++zeroSpan;  // rtl_power has no form for zero span
          return true;
        }
        if (rtl) {
          WriteRtlPowerRow(out, r);
        } else {
          WriteCsvRows(out, r);
        }
        ++written;
        // Gives false once the output has failed, for instance on a full disk, so that the reader
        // need not go on.
        return static_cast<bool>(out);
      },
      error);
  out.flush();
  if (zeroSpan != 0) {
    err << "orv7300-sweep: --replay: " << zeroSpan
        << " zero-span sweeps left out (rtl_power has no form for them)\n";
  }
  if (!ok) {
    err << "orv7300-sweep: --replay: " << *ro.replay << ": " << error << '\n';
    return kExitFailure;
  }
  // Tested after the flush, which is when a failure on the last buffered rows shows.
  if (!out) {
    err << "orv7300-sweep: --replay: the output could not be written\n";
    return kExitFailure;
  }
  // An empty result is only a remark, and the exit code stays that of success. It is skipped when
  // zero-span sweeps were left out, as the message above already explains the missing rows.
  if (written == 0 && zeroSpan == 0) {
    err << "orv7300-sweep: --replay: no sweep in the recording"
        << (ro.fromNs || ro.toNs ? " between the times given" : "") << '\n';
  }
  return kExitOk;
}

}  // namespace orv::cli
