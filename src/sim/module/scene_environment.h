// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that looks at the environment: ORV7300_SIM_SCENE names a
// scene file; without it the built-in city scene is used.

#include "sim/module/simulation_setup.h"

namespace sim {

inline constexpr const char* kSceneVariable = "ORV7300_SIM_SCENE";

// Throws SceneError when the named file cannot be used.
SimulationSetup setupFromEnvironment();

}  // namespace sim
