// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the main panel's controls and two procedures of other
// layers: the module bring-up and the start of the acquisition thread. The
// program binds its own; tests may bind recording ones.

#include <functional>

#include "state/context.h"

namespace orv {

struct ControlServices {
  // Opens the link and brings the module up on first use; non-zero when the
  // module is up.
  std::function<int(Context&)> Init_Controller;
  // Starts the acquisition thread and puts ScanEnCours in the stepped mode.
  std::function<void(Context&)> InitSpan;
};

// The module bring-up of the link and the acquisition thread of the sweep
// engine, with the level axis drawn from the start values.
ControlServices ProgramControlServices();

}  // namespace orv
