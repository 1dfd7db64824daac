// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/timer_callbacks.h"

#include "platform/uir/events.h"

namespace orv {

namespace {

// Turns timer ticks into requests held in atomic flags: each callback passes its own flag to this
// helper, which sets it to 1 on a tick, ignores other events and returns 0 either way.
int RaiseOnTick(std::atomic<int>& flag, int event) {
  if (event == uir::EVENT_TIMER_TICK) flag = 1;
  return 0;
}

}  // namespace

int CalibRampe(Instrument& in, int, int, int event, void*, int, int) {
  return RaiseOnTick(in.flags.Calib, event);
}

int CalibNiveau(Instrument& in, int, int, int event, void*, int, int) {
  return RaiseOnTick(in.flags.CalibTemp, event);
}

int MesureQPeak(Instrument& in, int, int, int event, void*, int, int) {
  return RaiseOnTick(in.flags.RunQPeak, event);
}

}  // namespace orv
