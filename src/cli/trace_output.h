// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tool prints for one trace: CSV rows of frequency and level, or the
// remote trace file's record.

#include <chrono>
#include <ctime>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "trace/trace_inputs.h"

namespace orv::cli {

// One drawn trace as the trace computation left it, with the settings it was
// computed with.
struct CapturedTrace {
  trace::TraceInputs inputs;
  std::vector<double> niv;                        // live trace after averaging
  std::vector<double> nivMem;                     // memory trace (maximum hold), same length
  std::chrono::system_clock::time_point taken{};  // when its sweep ended
};

// Decimals that show every point's frequency exactly: the plan's step and
// its start, on the synthesisers' 10 kHz grid at most.
int FrequencyDecimals(const trace::TraceInputs& in);

// Frequency of point i in MHz; zero span measures at the centre throughout.
double PointFrequency(int i, const trace::TraceInputs& in);

// Header "frequency_mhz,level_<unit>" and one row per point; the levels are
// those of the maximum-hold trace when `maxHold`.
void WriteCsv(std::ostream& out, const CapturedTrace& trace, bool maxHold);

// One line in rtl_power's CSV convention: "date, time, Hz low, Hz high,
// Hz step, samples, dB, dB, ..." with the trace's points as the bins (high is
// the end of the last bin), levels with two decimals, "nan" for a point not
// measured. Swept plans only: zero span has no frequency step.
void WriteRtlPower(std::ostream& out, const CapturedTrace& trace, bool maxHold,
                   const std::tm& when);

// The same line from its parts: bins from `lowHz` in steps of `stepHz`.
std::string RtlPowerLine(const std::tm& when, double lowHz, double stepHz, int samples,
                         std::span<const double> levels);

// The remote trace file's record, bytes as the file would hold them.
void WriteRemote(std::ostream& out, const CapturedTrace& trace);

}  // namespace orv::cli
