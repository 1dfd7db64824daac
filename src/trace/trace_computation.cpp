// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_computation.h"

#include <algorithm>
#include <span>

#include "trace/averaging.h"
#include "trace/display_scale.h"
#include "trace/level_conversion.h"
#include "trace/marker_trace.h"
#include "trace/memory_trace.h"
#include "trace/ramp_alignment.h"

namespace orv::trace {
namespace {

template <typename T>
std::span<T> first(std::vector<T>& v, int count) {
  return std::span<T>(v).first(static_cast<std::size_t>(count));
}

// The restart request is taken at the start of averaging; a request the UI
// makes while the trace is processed then stays pending for the next sweep.
void applyAveraging(Instrument& inst, const TraceInputs& in) {
  Buffers& b = inst.buffers;
  Flags& f = inst.flags;
  const bool restart = f.RAZMoy.exchange(0) != 0;
  if (!restart) blendWithAverage(first(b.niv, in.n), first(b.nivMoy, in.n), in.CoefMoy);
  // A quasi-peak pass in progress is shown unaveraged; the average starts
  // from the trace at the pass's last point.
  const bool passAtEnd = f.indexQPeak.load() == static_cast<int>(in.NbFreq) - 1;
  if (restart && in.quasiPeak() && !passAtEnd) {
    f.RAZMoy.store(1);
    return;
  }
  std::copy_n(b.niv.begin(), in.n, b.nivMoy.begin());
}

// The live trace's mode: held, averaged or frozen sweeps shown in place of
// the sweep itself. A quasi-peak trace is measured point by point and is
// shown as measured.
void applyTraceMode(Instrument& inst, const TraceInputs& in) {
  markers::TraceModeState& mode = inst.markers.traceMode;
  if (mode.mode() == markers::TraceMode::Write) return;
  const std::span<double> niv = first(inst.buffers.niv, in.n);
  const std::span<const double> shown = mode.apply(niv);
  std::copy(shown.begin(), shown.end(), niv.begin());
}

}  // namespace

bool resetForNewTrace(Instrument& inst) {
  if (inst.flags.NewTrace.exchange(0) == 0) return false;
  inst.markers.traceMode.restart();  // what a trace mode holds belongs to the old plan
  const auto count = static_cast<std::ptrdiff_t>(inst.plan.NbFreq);
  Buffers& b = inst.buffers;
  std::fill_n(b.valADC.begin(), count, std::uint8_t{0});
  std::fill_n(b.niv.begin(), count, kEmptyLevel);
  return true;
}

ComputedTrace computeTrace(Instrument& inst, const TraceInputs& in) {
  Buffers& b = inst.buffers;
  const int converted = in.ramp() ? kRampPoints : in.n;
  convertReadings(
      std::span<const std::uint8_t>(b.valADC).first(static_cast<std::size_t>(converted)),
      first(b.niv, converted),
      ConversionSettings{in.cal, in.RefdB1, in.dB, in.deltaN, in.quasiPeak()});

  if (in.ramp()) alignRamp(first(b.niv, kRampPoints), rampShift(in.DecalRapid, in.Span, in.Sweep));

  if (in.CoefMoy != 0) applyAveraging(inst, in);

  if (!in.quasiPeak()) applyTraceMode(inst, in);

  ComputedTrace out;
  out.extremes = findExtremes(first(b.niv, in.n));
  // The maximum marker leaves out what the marker settings leave out.
  out.extremes.indexMax = maximumIndex(first(b.niv, in.n), in, inst.markers.settings);
  out.extremes.max = b.niv[static_cast<std::size_t>(out.extremes.indexMax)];
  out.maximum = maximumPosition(out.extremes.indexMax, in);
  inst.display.freqPeak = out.maximum.freqPeak;

  if (in.plotM != 0) {
    updateMemoryTrace(in.typMem, levelAxisMiddle(in.RefMax, in.dB, in.EchelledB, in.RefdB),
                      first(b.niv, in.n), first(b.nivAmB, in.n), first(b.nivMem, in.n));
    offsetMemoryTrace(first(b.nivMem, static_cast<int>(in.NbFreq)), in.Decadr,
                      first(b.nivMemAff, static_cast<int>(in.NbFreq)));
  }
  return out;
}

}  // namespace orv::trace
