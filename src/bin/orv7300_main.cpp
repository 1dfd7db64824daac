// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser on a real module behind an FT2232 bridge.

#include "app/application.h"
#include "app/callbacks.h"
#include "app/remote_menu.h"
#include "bin/desktop_links.h"
#include "platform/bridge/ftdi_driver.h"
#include "platform/bridge/libftdi_usb.h"
#include "platform/qt/qt_front_end.h"
#include "platform/uir/runtime.h"

#include <iostream>

int main(int argc, char** argv) {
  std::string error;
  const auto remote = orv::ParseRemoteArguments(argc, argv, error);
  if (!remote) {
    std::cerr << "orv7300: " << error << '\n';
    return 2;
  }
  bridge::FtdiDriver driver(std::make_unique<bridge::LibftdiUsb>());
  uir::Runtime ui;
  orv::Instrument in;
  orv::Context ctx{in, ui, driver};
  orv::BindCallbacks(ctx);
  const int code = qtview::runDesktop(ui, argc, argv, [&](qtview::QtFrontEnd& frontEnd) {
    orv::DesktopLinks links(ctx, frontEnd);
    return orv::RunApplication(ctx, *remote);
  });
  // A negative run-time code has been explained on stderr.
  return code < 0 ? 1 : code;
}
