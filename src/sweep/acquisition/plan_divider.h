// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first point's synthesiser divider of the plan in force.

#include <mutex>

#include "state/instrument.h"

namespace orv {

// The planner may be writing the next plan meanwhile.
inline int FirstPointDivider(Instrument& in) {
  std::lock_guard lock(in.flags.planLock);
  return in.plan.Divider;
}

}  // namespace orv
