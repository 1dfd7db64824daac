// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace display against a headless UI run-time: a main panel with the
// graph and readouts, the peak table, the Options items and the span popup.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/bridge/driver.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "state/context.h"
#include "trace/tests/trace_fixture.h"
#include "uir_constants.h"

namespace orv::trace::testing {

// The display never talks to the module.
class NoBridge final : public bridge::Driver {
 public:
  // Reports no device and leaves the count as the caller set it.
  bridge::Status listDevices(std::span<char* const>, std::uint32_t&, std::uint32_t) override {
    return bridge::FT_DEVICE_NOT_FOUND;
  }
  // Fails as listDevices does and leaves the handle untouched, so code under test can't get a
  // handle from here.
  bridge::Status openEx(const char*, std::uint32_t, bridge::Handle&) override {
    return bridge::FT_DEVICE_NOT_FOUND;
  }
  // As openEx gives out no handle, this call and the ones below answer that the handle is invalid,
  // whatever they are passed.
  bridge::Status setLatencyTimer(bridge::Handle, std::uint8_t) override {
    return bridge::FT_INVALID_HANDLE;
  }
  bridge::Status setTimeouts(bridge::Handle, std::uint32_t, std::uint32_t) override {
    return bridge::FT_INVALID_HANDLE;
  }
  bridge::Status setBitMode(bridge::Handle, std::uint8_t, std::uint8_t) override {
    return bridge::FT_INVALID_HANDLE;
  }
  bridge::Status write(bridge::Handle, std::span<const std::uint8_t>, std::uint32_t&) override {
    return bridge::FT_INVALID_HANDLE;
  }
  // The byte count is not written, so a caller has to look at the status before using it.
  bridge::Status read(bridge::Handle, std::span<std::uint8_t>, std::uint32_t&) override {
    return bridge::FT_INVALID_HANDLE;
  }
  bridge::Status close(bridge::Handle) override { return bridge::FT_INVALID_HANDLE; }
};

// Panel, control and menu item ids have to match the constants of uir_constants.h, because code
// and tests reach them through those. The span ring runs from 1000 down to 0, as RunSpanPopup
// expects: value 10 sits at index 6, and 10 - 6 = 4 is the place of SPANMENU_10MHZ in its item
// table. The graph's height of 446 and top of 155 are the numbers the memory handle tests
// calculate with, and the handle starts at 352, its rest position for that height.
inline const char* kPanels = R"({
 "format": "orv-uir", "version": 1,
 "panels": [
  {"resource": 5, "name": "MAIN", "title": "ORV7300", "top": 20, "left": 10, "width": 640,
   "height": 620, "menuBar": 1, "controls": [
    {"id": 3, "name": "MAIN_CENTER", "kind": "numeric", "type": "double", "value": 500.0},
    {"id": 6, "name": "MAIN_SPAN", "kind": "ring", "type": "int", "value": 10, "entries": [
      {"label": "1000", "value": 1000}, {"label": "500", "value": 500},
      {"label": "200", "value": 200}, {"label": "100", "value": 100},
      {"label": "50", "value": 50}, {"label": "20", "value": 20}, {"label": "10", "value": 10},
      {"label": "5", "value": 5}, {"label": "2", "value": 2}, {"label": "1", "value": 1},
      {"label": "0", "value": 0}]},
    {"id": 14, "name": "MAIN_MAXFREQ", "kind": "numeric", "type": "double", "indicator": true},
    {"id": 15, "name": "MAIN_MAXLEVEL", "kind": "numeric", "type": "double", "indicator": true},
    {"id": 16, "name": "MAIN_CURSORFREQ", "kind": "numeric", "type": "double", "indicator": true},
    {"id": 17, "name": "MAIN_CURSORLEVEL", "kind": "numeric", "type": "double", "indicator": true},
    {"id": 22, "name": "MAIN_CURSOR2FREQ", "kind": "text_message"},
    {"id": 23, "name": "MAIN_CURSOR2LEVEL", "kind": "text_message"},
    {"id": 24, "name": "MAIN_CURSOR3FREQ", "kind": "text_message"},
    {"id": 25, "name": "MAIN_CURSOR3LEVEL", "kind": "text_message"},
    {"id": 26, "name": "MAIN_DELTAFREQ", "kind": "text_message"},
    {"id": 27, "name": "MAIN_DELTALEVEL", "kind": "text_message"},
    {"id": 28, "name": "MAIN_GRAPH", "kind": "graph", "top": 155, "left": 10, "width": 500,
     "height": 446, "cursors": 1,
     "xAxis": {"scaling": "manual", "min": 0, "max": 100},
     "yAxis": {"scaling": "manual", "min": -100, "max": 0}},
    {"id": 40, "name": "MAIN_MEMMODE", "kind": "text_message", "visible": false},
    {"id": 42, "name": "MAIN_CURSOR1TRACE", "kind": "led"},
    {"id": 43, "name": "MAIN_CURSOR2TRACE", "kind": "led", "visible": false},
    {"id": 44, "name": "MAIN_CURSOR3TRACE", "kind": "led", "visible": false},
    {"id": 45, "name": "MAIN_MEMOFFSET", "kind": "drag_handle", "top": 352, "visible": false},
    {"id": 46, "name": "MAIN_REMOTE", "kind": "text_message", "visible": false}]},
  {"resource": 2, "name": "PEAKS", "top": 0, "left": 0, "width": 200, "height": 240, "controls": [
    {"id": 3, "name": "PEAKS_FREQ1", "kind": "text_message"},
    {"id": 4, "name": "PEAKS_FREQ2", "kind": "text_message"},
    {"id": 13, "name": "PEAKS_LEVEL1", "kind": "text_message"},
    {"id": 14, "name": "PEAKS_LEVEL2", "kind": "text_message"}]}],
 "menuBars": [
  {"resource": 1, "name": "MAINMENU", "menus": [
    {"id": 52, "name": "MAINMENU_OPTIONS", "label": "Options", "items": [
      {"id": 56, "name": "MAINMENU_OPTIONS_MEMOFF", "label": "Off", "checked": true},
      {"id": 57, "name": "MAINMENU_OPTIONS_MEMREF", "label": "Ref"},
      {"id": 58, "name": "MAINMENU_OPTIONS_MEMSPANREF", "label": "Span - Ref"},
      {"id": 59, "name": "MAINMENU_OPTIONS_MEMMAX", "label": "Max"},
      {"id": 61, "name": "MAINMENU_OPTIONS_REMOTE", "label": "Remote"}]}]},
  {"resource": 2, "name": "SPANMENU", "menus": [
    {"id": 2, "name": "SPANMENU_SPAN", "label": "Span", "items": [
      {"id": 3, "name": "SPANMENU_ZERO"}, {"id": 4, "name": "SPANMENU_1MHZ"},
      {"id": 5, "name": "SPANMENU_2MHZ"}, {"id": 6, "name": "SPANMENU_5MHZ"},
      {"id": 7, "name": "SPANMENU_10MHZ"}, {"id": 8, "name": "SPANMENU_20MHZ"},
      {"id": 9, "name": "SPANMENU_50MHZ"}, {"id": 10, "name": "SPANMENU_100MHZ"},
      {"id": 11, "name": "SPANMENU_200MHZ"}, {"id": 12, "name": "SPANMENU_500MHZ"},
      {"id": 13, "name": "SPANMENU_1000MHZ"}]}]}]
})";

// Gives each test its own instrument, UI run-time and project directory. SetUp loads the panels
// from a file written on the spot; the helpers then read back what the display code put into the
// controls.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes running side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("orv_trace_display_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadPanel reads it.
    std::ofstream(dir / "panels.uir") << kPanels;
    // Set before the first load, since the panels are then loaded by bare file name.
    ui.SetProjectDir(dir);
    ui.SetDialogHost(dialogs);
    // An empty sleeper makes requested pauses return at once, so tests don't spend real time on
    // them.
    ui.SetSleeper([](double) {});
    auto& app = inst->app;
    app.Panel[MAIN] = ui.LoadPanel(0, "panels.uir", MAIN);
    app.Panel[PEAKS] = ui.LoadPanel(0, "panels.uir", PEAKS);
    // The main bar comes with the panel, through its "menuBar" entry, so it can be asked for only
    // after the panel is loaded.
    app.menu = ui.GetPanelMenuBar(app.Panel[MAIN]);
    // Bar 2 holds the span popup and belongs to no panel, so it is loaded by itself.
    app.menu2 = ui.LoadMenuBar(0, "panels.uir", 2);
    // A fatal failure in SetUp keeps the test body from running on panels that didn't load, and
    // prints the loader's reason.
    ASSERT_GT(app.Panel[MAIN], 0) << ui.LastLoadError();
    ASSERT_GT(app.menu2, 0) << ui.LastLoadError();
    // Cursor 1 starts on the middle point of the 101-point plan, which is 100 MHz in these tests.
    inst->display.indexCurs[1] = 50;
    inst->display.FixCurs[1] = 1;
  }
  // Runs after a failed test too, so the directory doesn't outlive it.
  void TearDown() override { std::filesystem::remove_all(dir); }

  int main() const { return inst->app.Panel[MAIN]; }
  // Returns a copy taken inside Read, so a test can keep one and compare it with the plots after a
  // further step.
  std::vector<uir::Plot> plots() const {
    return ui.Read([&](const uir::Model& m) {
      return m.panels.at(main()).controls.at(MAIN_GRAPH).graph.plots;
    });
  }
  // For numeric controls of the main panel, such as the readouts of cursor 1; those of cursors 2
  // and 3 are text messages and go through text().
  double number(int control) const {
    double v = 0.0;
    ui.GetCtrlVal(main(), control, v);
    return v;
  }
  std::string text(int panel, int control) const {
    std::string v;
    ui.GetCtrlVal(panel, control, v);
    return v;
  }
  // Works for both bars: pass app.menu for the Options items or app.menu2 for the spans.
  bool checked(int bar, int item) const {
    int v = 0;
    ui.GetMenuBarAttribute(bar, item, uir::MenuAttr::Checked, v);
    return v != 0;
  }

  std::filesystem::path dir;
  // Shared with the run-time: tests queue answers here and read back the requests the run-time
  // made.
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  uir::Runtime ui;
  NoBridge ft;
  std::unique_ptr<Instrument> inst = makeInstrument();
  // Refers to the three members above it, so it has to stay declared after them.
  Context ctx{*inst, ui, ft};
};

}  // namespace orv::trace::testing
