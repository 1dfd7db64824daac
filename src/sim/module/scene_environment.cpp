// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/scene_environment.h"

#include <cstdlib>

namespace sim {

// Loads the scene file named by the environment, treating an empty variable as unset, not as a
// path.
SimulationSetup setupFromEnvironment() {
  const char* path = std::getenv(kSceneVariable);
  if (path == nullptr || *path == '\0') return cityScene();
  return loadSceneFile(path);
}

}  // namespace sim
