// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends a test station's acquisition: the thread is released from any wait and
// its pool discarded (which joins it), so no thread outlives the station.

#include "platform/uir/runtime.h"
#include "state/instrument.h"

namespace orv::testing {

inline void EndAcquisition(Instrument& in, uir::Runtime& ui) {
  in.flags.ScanEnCours = 0;
  in.settings.RunStop = 0;
  in.flags.RunQPeak = 1;
  if (in.flags.poolHandle != 0) ui.CmtDiscardThreadPool(in.flags.poolHandle);
}

}  // namespace orv::testing
