#pragma once
// The seam between the main panel's controls and the two procedures the
// application binds at start-up: the module bring-up and the start of the
// acquisition thread. Tests bind recording ones.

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

}  // namespace orv
