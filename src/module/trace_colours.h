// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace colours of the settings file shown on the main panel's memory,
// cursor-switch and cursor readout controls.

#include "state/context.h"

namespace orv {

void AppliqueCouleurs(Context& ctx);

}  // namespace orv
