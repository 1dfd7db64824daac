// The analyser on a real module behind an FT2232 bridge.

#include "app/application.h"
#include "app/callbacks.h"
#include "bin/display_check.h"
#include "platform/bridge/ftdi_driver.h"
#include "platform/bridge/libftdi_usb.h"
#include "platform/qt/qt_front_end.h"
#include "platform/uir/runtime.h"

int main(int argc, char** argv) {
  if (!orv::DisplayAvailable()) return orv::ReportNoDisplay("orv7300");
  bridge::FtdiDriver driver(std::make_unique<bridge::LibftdiUsb>());
  uir::Runtime ui;
  orv::Instrument in;
  orv::Context ctx{in, ui, driver};
  orv::BindCallbacks(ctx);
  return qtview::runDesktop(ui, argc, argv, [&ctx] { return orv::RunApplication(ctx); });
}
