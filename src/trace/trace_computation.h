// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computing steps of a trace: readings to levels, ramp alignment,
// averaging, extremes and the memory trace. No drawing happens here.

#include "state/instrument.h"
#include "trace/trace_extremes.h"
#include "trace/trace_inputs.h"

namespace orv::trace {

// Points converted: a ramp sweep always fills its 1024-point table.
inline constexpr int kRampPoints = 1024;

// When a new plan was announced, consumes the announcement, clears the
// first NbFreq readings and levels and returns true: that sweep belongs to
// the old plan and is discarded.
bool resetForNewTrace(Instrument& inst);

struct ComputedTrace {
  Extremes extremes;
  MaximumPosition maximum;
};

// Steps 2 to 6 and the memory update. Writes niv, nivMoy, nivMem, nivMemAff,
// freqPeak and may clear RAZMoy.
ComputedTrace computeTrace(Instrument& inst, const TraceInputs& in);

}  // namespace orv::trace
