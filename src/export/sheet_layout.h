// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an export writes on sheet 1: the date, the time and the settings in
// A1..A10, the column headings in row 11, then one row per trace point with
// its frequency, its level and, while a memory trace is shown, the memory
// level. Headings are texts; frequencies and levels are numbers shown with
// three and one decimals, each the value of the text "%f[p3]" / "%f[p1]"
// would give, so the sheet holds what an operator typing the texts would get.
// A quasi-peak point not measured yet is an empty cell.

#include <functional>
#include <string>
#include <vector>

#include "export/workbook_writer.h"
#include "trace/trace_inputs.h"

namespace orv::xls {

// The settings as the main panel shows them, with the date and time.
struct SheetHeading {
  int langue = 1;
  int month = 1, day = 1, year = 2000;
  int hours = 0, minutes = 0, seconds = 0;
  double start = 0.0, center = 0.0, stop = 0.0;  // MHz
  std::string span, sweep, rbw, vbw;              // labels of the rings' current entries
  int refIndex = 0;                               // MAIN_REFLEVEL entry: +20, 0, -20 dB
};

// One consistent copy of the trace and the plan it was measured with.
struct SheetTrace {
  trace::TraceInputs in;  // NbFreq, Freq, Span, Pas, Pas1, Pas2, ScanEnCours, dB, plotM
  std::vector<double> niv;
  std::vector<double> nivMem;  // used while in.plotM != 0
};

// Called with p = 100 (i + 1) / NbFreq each time p grows: at most 100 times.
using SheetProgress = std::function<void(int percent)>;

Sheet BuildSheet(const SheetHeading& heading, const SheetTrace& trace,
                 const SheetProgress& progress = {});

}  // namespace orv::xls
