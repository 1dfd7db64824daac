// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What clients' status registers and waits read of the instrument: whether
// it sweeps, holds or waits for a sweep asked for, whether its levels are
// calibrated, whether the module is there; the sweep a client waits for,
// which fails rather than completes when the module is lost. UI thread,
// except where said.

#include "remote/instrument/drawn_trace_store.h"
#include "remote/server/session.h"
#include "state/context.h"

namespace orv::remote {

class InstrumentStatus {
 public:
  InstrumentStatus(Context& ctx, DrawnTraceStore& traces) : ctx_(ctx), traces_(traces) {}

  // Brings the client's OPERation and QUEStionable conditions up to date,
  // and ends its *OPC watch when the sweep is done or cannot be.
  void Observe(Session& s);

  // A sweep begun after now, drawn whole. The hold of single-sweep mode is
  // released until it is; it fails when the module is lost first.
  Wait SweepAfterNow();
  // A wait that has failed already, for a sweep that could not be asked for.
  static Wait Failed(std::string why);

  // A frequency command applied something other than what was asked.
  void SetFrequencyAdjusted(bool adjusted) { frequencyAdjusted_ = adjusted; }

  const DrawnTraceStore& Traces() const { return traces_; }

 private:
  Context& ctx_;
  DrawnTraceStore& traces_;
  bool frequencyAdjusted_ = false;
};

}  // namespace orv::remote
