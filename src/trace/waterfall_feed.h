// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a drawn sweep to the waterfall history: the plan it was measured
// with, the graph's level axis at that moment and the live levels.

#include <span>

#include "screen/waterfall_history.h"
#include "state/instrument.h"
#include "trace/trace_inputs.h"

namespace orv::trace {

screen::WaterfallPlan waterfallPlanOf(const TraceInputs& in);
screen::WaterfallScale waterfallScaleOf(const TraceInputs& in);

// Called by the trace computation with the plan lock held, for a sweep that
// is drawn with its own plan; a quasi-peak pass counts once its last point
// is measured. `seconds` stamps the row.
void feedWaterfall(Instrument& st, const TraceInputs& in, std::span<const double> levels,
                   double seconds);

}  // namespace orv::trace
