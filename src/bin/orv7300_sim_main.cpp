// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser on the simulated module, for machines without the instrument.

#include <iostream>

#include "app/application.h"
#include "app/callbacks.h"
#include "app/remote_menu.h"
#include "app/simulated_station.h"
#include "bin/desktop_links.h"
#include "platform/bridge/sim_environment.h"
#include "platform/qt/qt_front_end.h"
#include "sim/module/scene_environment.h"

int main(int argc, char** argv) {
  std::string error;
  const auto remote = orv::ParseRemoteArguments(argc, argv, error);
  if (!remote) {
    std::cerr << "orv7300-sim: " << error << '\n';
    return 2;
  }
  sim::SimulationSetup setup;
  try {
    setup = sim::setupFromEnvironment();
  } catch (const sim::SceneError& error) {
    std::cerr << "orv7300-sim: " << error.what() << '\n';
    return 2;
  }
  orv::SimulatedStation station(std::move(setup), bridge::desktopSimOptions());
  orv::BindCallbacks(station.context());
  const int code = qtview::runDesktop(station.ui(), argc, argv, [&](qtview::QtFrontEnd& frontEnd) {
    orv::DesktopLinks links(station.context(), frontEnd);
    return orv::RunApplication(station.context(), *remote);
  });
  // A negative run-time code (no display, unusable resource file) has been
  // explained on stderr; the shell sees a plain failure.
  return code < 0 ? 1 : code;
}
