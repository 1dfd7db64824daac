// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options of the simulated bridge in the desktop program: answers paced to
// the bus time, the module's time following the real gaps between writes,
// and traffic capture into the file named by the environment
// variable ORV7300_SIM_CAPTURE when it is set and not empty.

#include "platform/bridge/sim_driver.h"

namespace bridge {

inline constexpr const char* kCaptureVariable = "ORV7300_SIM_CAPTURE";

SimOptions desktopSimOptions();

}  // namespace bridge
