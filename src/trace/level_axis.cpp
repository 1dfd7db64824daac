// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/level_axis.h"

#include <mutex>

#include "platform/uir/runtime.h"
#include "trace/display_scale.h"
#include "uir_constants.h"

namespace orv {

// Applies the level settings to the graph and turns the memory handle's position into an offset.
// Maj_Graphe also deletes all plots, since they were drawn for the previous scale.
void Maj_Graphe(Context& ctx) {
  const Settings& s = ctx.in.settings;
  const int panel = ctx.in.app.Panel[MAIN];
  const trace::AxisRange range = trace::levelAxisRange(s.RefMax, s.dB, s.EchelledB, s.RefdB);
  ctx.ui.SetAxisScalingMode(panel, MAIN_GRAPH, uir::Axis::Y, uir::AxisScaling::Manual, range.min,
                            range.max);
  ctx.ui.DeleteGraphPlot(panel, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Immediate);
}

int Decadrage(Context& ctx, int panel, int control, int event, void* /*callbackData*/,
              int /*eventData1*/, int /*eventData2*/) {
  // Only the drop counts; positions passed during the drag change nothing.
  if (event != uir::EVENT_DROPPED) return 0;
  int height = 0;
  int top = 0;
  ctx.ui.GetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::Height, height);
  ctx.ui.GetCtrlAttribute(panel, control, uir::CtrlAttr::Top, top);
  // The height is read at each drop because the travel depends on it: for a height of 446, top 155
  // gives +50 dB and top 555 gives -50 dB.
  const double offset = trace::memoryOffsetForHandle(top, height);
  // The trace computation reads it under the plan lock.
  std::scoped_lock lock(ctx.in.flags.planLock);
  ctx.in.settings.Decadr = offset;
  return 0;
}

}  // namespace orv
