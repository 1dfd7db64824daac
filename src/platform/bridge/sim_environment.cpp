// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/sim_environment.h"

#include <cstdlib>

namespace bridge {

SimOptions desktopSimOptions() {
  SimOptions options;
  options.pacing = SimPacing::BusTime;
  // The desktop's timers run on real time: a quasi-peak point dwells between ticks.
  options.idleFromClock = true;
  if (const char* capture = std::getenv(kCaptureVariable); capture && *capture) {
    options.capturePath = capture;
  }
  return options;
}

}  // namespace bridge
