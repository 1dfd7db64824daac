// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/waterfall_feed.h"

#include <string>

#include "texts/fixed_texts.h"
#include "trace/display_scale.h"

namespace orv::trace {

namespace {
// Builds one waterfall row from a single input snapshot: the plan and the level scale both come
// from the same TraceInputs, and feedWaterfall adds them with the levels and time stamp to the
// history kept in the instrument's views.
constexpr double kDbMicrovoltOffset = 107.0;
}

screen::WaterfallPlan waterfallPlanOf(const TraceInputs& in) {
  screen::WaterfallPlan plan;
  plan.offset = in.Offset;
  plan.pas = in.Pas;
  plan.points = static_cast<unsigned>(in.n);
  plan.span = in.Span;
  plan.sweepIndex = in.Sweep;
  plan.rbw = in.FiltreA;
  plan.vbw = in.FiltreV;
  plan.mode = in.ScanEnCours;
  return plan;
}

screen::WaterfallScale waterfallScaleOf(const TraceInputs& in) {
  const AxisRange range = levelAxisRange(in.RefMax, in.dB, in.EchelledB, in.RefdB);
  screen::WaterfallScale scale;
  scale.bottom = range.min;
  scale.top = range.max;
  // Offset and unit text follow the same test and so switch together: dB = 0 gives 0.0 with entry
  // 0, any other value 107.0 with entry 1.
  scale.unitOffset = in.dB != 0 ? kDbMicrovoltOffset : 0.0;
  scale.unit = std::string(ui::UnitdB[in.dB != 0 ? 1 : 0]);
  return scale;
}

void feedWaterfall(Instrument& st, const TraceInputs& in, std::span<const double> levels,
                   double seconds) {
  st.views.waterfall.add(waterfallPlanOf(in), waterfallScaleOf(in), levels, seconds);
}

}  // namespace orv::trace
