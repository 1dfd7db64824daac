// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A simulated module behind the simulated bridge, a headless run-time and a
// fresh instrument, with the bus transactions recorded as text lines
// ("C0 3D 86 95 00" for a write, "A1 read 32" for a read).

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/sim_driver.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "platform/uir/tests/uir_fixture.h"
#include "sim/module/module.h"
#include "state/context.h"
#include "uir_constants.h"

namespace orv::test {

class ModuleFixture : public ::testing::Test {
 protected:
  explicit ModuleFixture(std::uint8_t identity = 2)
      : module(sim::Scene{}, sim::moduleBuildFor(identity)),
        driver(module.bus(), bridge::SimOptions{}) {
    module.bus().setRecording(true);
    uir::testing::DeclareApplicationCallbacks(ui.Callbacks());
    ui.SetDialogHost(dialogs);
  }

  // The main window, whose controls take the trace colours.
  void LoadMain() {
    in.app.Panel[MAIN] = ui.LoadPanel(0, "orv7300.uir", MAIN);
    ASSERT_GT(in.app.Panel[MAIN], 0) << ui.LastLoadError();
  }

  // Texts of the message popups shown so far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& r : dialogs->Requests())
      if (r.kind == "message") texts.push_back(r.message);
    return texts;
  }

  // Opens the bus channel as the connection does, without recording it.
  void OpenChannel(int identity) {
    bridge::Handle handle = 0;
    ASSERT_EQ(driver.openEx("Dual RS232 A", bridge::FT_OPEN_BY_DESCRIPTION, handle), bridge::FT_OK);
    driver.setBitMode(handle, 0, bridge::FT_BITMODE_RESET);
    driver.setBitMode(handle, 0, bridge::FT_BITMODE_MPSSE);
    const std::uint8_t setup[] = {0x80, 0x03, 0x03, 0x82, 0x0F, 0x0F, 0x86, 0x0F, 0x00, 0x85};
    std::uint32_t written = 0;
    driver.write(handle, setup, written);
    in.module.FThandle = handle;
    in.module.Identity = identity;
  }

  // Bus traffic since the last call.
  std::vector<std::string> Traffic() {
    std::vector<std::string> lines;
    const auto& recorded = module.bus().recorded();
    for (std::size_t i = seen_; i < recorded.size(); ++i) {
      const sim::I2cTransaction& t = recorded[i];
      if (t.address & 1) {
        lines.push_back(fmt::format("{:02X} read {}", t.address, t.read.size()));
      } else {
        std::string line = fmt::format("{:02X}", t.address);
        for (std::uint8_t b : t.written) line += fmt::format(" {:02X}", b);
        lines.push_back(line);
      }
    }
    seen_ = recorded.size();
    return lines;
  }

  sim::Module module;
  bridge::SimDriver driver;
  uir::Runtime ui;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  Instrument in;
  Context ctx{in, ui, driver};

 private:
  std::size_t seen_ = 0;
};

}  // namespace orv::test
