// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/trace_printer.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace orv::cli {

std::string FlushFailure(std::ostream& out) {
  out.flush();
  if (out) return {};
  const int error = errno;
  return error != 0 ? std::strerror(error) : "write error";
}

TracePrinter::TracePrinter(std::ostream& out, const SweepOptions& options)
    : out_(out), options_(options) {}

bool TracePrinter::Print(const CapturedTrace& t) {
  if (!failure_.empty()) return false;
  // Each rtl_power line carries the time of its own sweep, as rtl_power's do.
  const std::time_t when = std::chrono::system_clock::to_time_t(t.taken);
  std::tm local{};
  localtime_r(&when, &local);
  errno = 0;
  // rtl_power files are one line per sweep, without blank lines.
  if (printed_ > 0 && options_.format != OutputFormat::RtlPower) out_ << '\n';
  switch (options_.format) {
    case OutputFormat::Remote:
      WriteRemote(out_, t);
      break;
    case OutputFormat::RtlPower:
      WriteRtlPower(out_, t, options_.maxHold, local);
      break;
    case OutputFormat::Csv:
      WriteCsv(out_, t, options_.maxHold);
      break;
  }
  failure_ = FlushFailure(out_);
  if (!failure_.empty()) return false;
  ++printed_;
  return true;
}

}  // namespace orv::cli
