// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/trace_output.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "trace/point_frequency.h"
#include "trace/remote_file.h"

namespace orv::cli {
namespace {

// The synthesisers tune in 10 kHz steps: two decimals always suffice for a
// point; a third only shows a centre entered finer than the grid.
constexpr int kMaxDecimals = 3;

// The tolerance applies after scaling and absorbs binary rounding: 428.92 * 100 may miss 42892 by
// a tiny fraction and still counts as whole at two decimals, while 4289.2 at one decimal does not.
bool WholeAt(double value, int decimals) {
  const double scaled = value * std::pow(10.0, decimals);
  return std::abs(scaled - std::round(scaled)) < 1e-6;
}

// The step is taken from the first two points, so it stands for the whole plan only while the
// points are evenly spaced.
double PointStep(const trace::TraceInputs& in) {
  if (in.Span == 0) return 0.0;
  return PointFrequency(1, in) - PointFrequency(0, in);
}

}  // namespace

double PointFrequency(int i, const trace::TraceInputs& in) {
  return trace::measuredPointFrequency(i, in);
}

// Tries 0, 1, 2 decimals in turn and stops at the first that shows both step and start whole. At
// kMaxDecimals it gives up unchecked, so a finer start is rounded in the output.
int FrequencyDecimals(const trace::TraceInputs& in) {
  const double step = PointStep(in);
  const double first = PointFrequency(0, in);
  int d = 0;
  while (d < kMaxDecimals && !(WholeAt(step, d) && WholeAt(first, d))) ++d;
  return d;
}

void WriteCsv(std::ostream& out, const CapturedTrace& trace, bool maxHold) {
  const trace::TraceInputs& in = trace.inputs;
  const std::vector<double>& levels = maxHold ? trace.nivMem : trace.niv;
  const int decimals = FrequencyDecimals(in);
  out << "frequency_mhz,level_" << (in.dB == 0 ? "dBm" : "dBuV") << '\n';
  // The row count follows the chosen level list, not the point count in the inputs.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int point = static_cast<int>(i);
    // The inner braces take `decimals` as the precision, so the argument order is value,
    // precision, level.
    out << fmt::format("{:.{}f},{}\n", PointFrequency(point, in), decimals,
                       trace::remoteLevelText(levels[i]));
  }
}

std::string RtlPowerLine(const std::tm& when, double lowHz, double stepHz, int samples,
                         std::span<const double> levels) {
  // Rounding to whole hertz hides the binary error left by the MHz to Hz conversion. The upper
  // edge counts one full step per level, so an empty list gives high equal to low.
  std::string line = fmt::format(
      "{:04}-{:02}-{:02}, {:02}:{:02}:{:02}, {}, {}, {:.2f}, {}", when.tm_year + 1900,
      when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, std::llround(lowHz),
      std::llround(lowHz + stepHz * static_cast<double>(levels.size())), stepHz, samples);
  for (double level : levels) {
    // kNotMeasured is a finite marker that isfinite would let through, so it needs its own
    // comparison; the second test catches NaN and infinities.
    if (level == kNotMeasured || !std::isfinite(level)) {
      line += ", nan";
    } else {
      fmt::format_to(std::back_inserter(line), ", {:.2f}", level);
    }
  }
  return line;
}

void WriteRtlPower(std::ostream& out, const CapturedTrace& trace, bool maxHold,
                   const std::tm& when) {
  const trace::TraceInputs& in = trace.inputs;
  const std::vector<double>& levels = maxHold ? trace.nivMem : trace.niv;
  // Averaging over 2^CoefMoy sweeps stands for rtl_power's samples per bin.
  out << RtlPowerLine(when, PointFrequency(0, in) * 1e6, PointStep(in) * 1e6, 1 << in.CoefMoy,
                      levels)
      << '\n';
}

// The record receives both the live and the maximum-hold levels, which is why there is no maxHold
// choice here.
void WriteRemote(std::ostream& out, const CapturedTrace& trace) {
  out << trace::remoteRecord(trace.inputs, trace.niv, trace.nivMem);
}

}  // namespace orv::cli
