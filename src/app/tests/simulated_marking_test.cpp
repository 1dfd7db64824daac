// SPDX-License-Identifier: GPL-3.0-or-later
// A measurement on the simulated module never passes for a real one: the
// main window's title and the about box say which it is.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/about_box.h"
#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "sim/module/simulation_setup.h"
#include "texts/main_title.h"
#include "trace/memory_menu.h"
#include "uir_constants.h"

namespace orv {
namespace {

TEST(SimulatedMarking, TitleNamesTheSpanFileAndAlwaysMarksTheSimulation) {
  EXPECT_EQ(ui::mainTitle(false, ui::langueAnglais), "ORV7300");
  EXPECT_EQ(ui::mainTitle(true, ui::langueAnglais), "ORV7300 \u2013 simulated module");
  EXPECT_EQ(ui::mainTitle(true, 2), "ORV7300 \u2013 simuliertes Modul");
  EXPECT_EQ(ui::mainTitle(true, ui::langueAnglais, "meas.spn"),
            "ORV7300 - meas.spn \u2013 simulated module");
  EXPECT_EQ(ui::mainTitle(false, ui::langueAnglais, "meas.spn"), "ORV7300 - meas.spn");
}

TEST(SimulatedMarking, SimulatedStationsWindowAndAboutBoxSaySo) {
  SimulatedStation station(
      sim::setupFromJson(nlohmann::json::parse(R"({"identity": 2, "emitters": []})"), "scene"),
      bridge::SimOptions{});
  Context& ctx = station.context();
  uir::Runtime& ui = station.ui();
  BindCallbacks(ctx);
  auto& panels = station.instrument().app.Panel;
  panels[MAIN] = ui.LoadPanel(0, "orv7300.uir", MAIN);
  panels[ABOUT] = ui.LoadPanel(0, "orv7300.uir", ABOUT);
  ASSERT_GT(panels[MAIN], 0) << ui.LastLoadError();
  ASSERT_GT(panels[ABOUT], 0) << ui.LastLoadError();

  // Switching the memory trace off puts the plain title back (no span file).
  ui.SetPanelAttribute(panels[MAIN], uir::PanelAttr::Title, "ORV7300 - old.spn");
  MemoryOff(ctx);
  std::string title;
  ui.GetPanelAttribute(panels[MAIN], uir::PanelAttr::Title, title);
  EXPECT_EQ(title, "ORV7300 \u2013 simulated module");

  AfficheInfo(ctx);
  std::string version;
  ui.GetCtrlVal(panels[ABOUT], ABOUT_VERSION, version);
  EXPECT_EQ(version, "ORV7300 Version 1.4 \u2013 simulated module");
}

}  // namespace
}  // namespace orv
