// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The module's bring-up: once the bridge is open and the module has passed
// its check, the program's variables and every chip are set in one go.

#include <functional>

#include "state/context.h"

namespace orv {

// The display-scale redraw belongs to the trace side; callers pass it so the
// graph follows the start values before any chip is programmed.
using MajGraphe = std::function<void(Context&)>;

// Steps after the module check. Returns ComI2C: 1 when the module is up, 0
// when its calibration page is unusable (the power-supply message is shown,
// as for a module that fails its check, and nothing is programmed).
int InitModule(Context& ctx, const MajGraphe& majGraphe);

// Connection and module check of the link, then InitModule. Once the module
// is up, returns 1 at once without touching anything.
int Init_Controller(Context& ctx, const MajGraphe& majGraphe);

}  // namespace orv
