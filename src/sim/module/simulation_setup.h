// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a simulated module starts from: the scene, the module's build
// and the faults asked for. Read from a scene file or built in.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/core/faults.h"
#include "sim/module/module_build.h"
#include "sim/module/scene.h"

namespace sim {

struct SimulationSetup {
  Scene scene;
  ModuleBuild build;
  Faults faults;
};

// A scene file that cannot be used; the message names the file and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `source` names the file in messages. Throws SceneError.
SimulationSetup setupFromJson(const nlohmann::json& document, const std::string& source);
SimulationSetup parseSceneText(std::string_view text, const std::string& source);
SimulationSetup loadSceneFile(const std::filesystem::path& path);

// A city's spectrum: broadcast FM, ISM carriers, mobile downlinks, a TV
// multiplex, seen by an identity-3 module.
SimulationSetup cityScene();

}  // namespace sim
