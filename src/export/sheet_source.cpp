// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_source.h"

#include <algorithm>
#include <mutex>

#include "platform/uir/runtime.h"
#include "uir_constants.h"

namespace orv::xls {
namespace {

// Gathers what a sheet is built from: ReadHeading takes the settings from the main panel's
// controls and the clock, CopyTrace takes the measurement from the instrument. CopyTrace holds the
// plan lock until its copy is complete, so layout and saving can work on the result without the
// lock.
std::string CurrentLabel(uir::Runtime& ui, int panel, int control) {
  int index = 0;
  std::string label;
  // A negative result from GetCtrlIndex leaves the label empty.
  if (ui.GetCtrlIndex(panel, control, index) >= 0) ui.GetLabelFromIndex(panel, control, index, label);
  return label;
}

double Value(uir::Runtime& ui, int panel, int control) {
  double v = 0.0;
  ui.GetCtrlVal(panel, control, v);
  return v;
}

}  // namespace

SheetHeading ReadHeading(Context& ctx) {
  uir::Runtime& ui = ctx.ui;
  const int main = ctx.in.app.Panel[MAIN];
  SheetHeading h;
  h.langue = ctx.in.app.langue;
  ui.GetSystemDate(h.month, h.day, h.year);
  ui.GetSystemTime(h.hours, h.minutes, h.seconds);
  h.start = Value(ui, main, MAIN_START);
  h.center = Value(ui, main, MAIN_CENTER);
  h.stop = Value(ui, main, MAIN_STOP);
  h.span = CurrentLabel(ui, main, MAIN_SPAN);
  h.sweep = CurrentLabel(ui, main, MAIN_SWEEP);
  h.rbw = CurrentLabel(ui, main, MAIN_RBW);
  h.vbw = CurrentLabel(ui, main, MAIN_VBW);
  ui.GetCtrlIndex(main, MAIN_REFLEVEL, h.refIndex);
  return h;
}

SheetTrace CopyTrace(Instrument& in) {
  std::lock_guard lock(in.flags.planLock);
  SheetTrace t;
  const int n = static_cast<int>(std::min<unsigned>(in.plan.NbFreq, kTraceCapacity));
  t.in = trace::snapshotInputs(in, n);
  // The capped count replaces NbFreq in the copy, so the layout loop runs over the same `n` that
  // limits the level copies. A buffer shorter than `n` gives a shorter copy.
  t.in.NbFreq = static_cast<unsigned>(n);
  const auto copy = [n](const std::vector<double>& from) {
    const auto count = std::min(static_cast<std::size_t>(n), from.size());
    return std::vector<double>(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
  };
  t.niv = copy(in.buffers.niv);
  // Tests the flag in the snapshot, the one BuildSheet also reads, so the memory column and its
  // data go together.
  if (t.in.plotM != 0) t.nivMem = copy(in.buffers.nivMem);
  return t;
}

}  // namespace orv::xls
