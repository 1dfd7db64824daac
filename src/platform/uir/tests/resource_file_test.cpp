// SPDX-License-Identifier: GPL-3.0-or-later
// Loading panels from the resource file, and refusing damaged files.

#include "platform/uir/resource_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

using ::testing::HasSubstr;

// Loads panels from resource files and checks both the refusals and the values a good file gives.
// The damaged cases each change one piece of this small valid text, write it to a temporary folder
// and expect a failed load, an error naming file and fault, and an unchanged model. The other
// tests load the application's own file and check default values, layout, timers and what is
// discarded along with a panel. Both kinds depend on the callback names that the fixture declares
// beforehand.
constexpr const char* kSmall = R"({"format": "orv-uir", "version": 1, "panels": [
  {"resource": 1, "name": "P", "top": 0, "left": 0, "width": 100, "height": 100,
   "controls": [{"id": 2, "name": "P_A", "kind": "numeric", "callback": "Controle"},
                {"id": 3, "name": "P_B", "kind": "text_message", "value": "x"}]}]})";

// One change to the valid text and the fault it should cause. Only the first place where from
// occurs is replaced, so it must be long enough to pick out the right spot.
struct Damage {
  const char* what;
  std::string from;  // replaced in kSmall
  std::string to;
  const char* fault;  // expected in the message
};

class DamagedResource : public UirTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedResource, IsRefusedWithFileAndFault) {
  const Damage& d = GetParam();
  std::string text = kSmall;
  const auto at = text.find(d.from);
  // Stops the case if the text to damage is no longer in kSmall; otherwise replace would be called
  // with a position that does not exist.
  ASSERT_NE(at, std::string::npos) << d.what;
  text.replace(at, d.from.size(), d.to);
  // One folder per case: CTest runs the cases in parallel, each in a
  // process of its own (two damages may share a first letter).
  const auto dir =
      std::filesystem::path(::testing::TempDir()) / ("uir_damaged_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "bad.uir") << text; }
  // The load below gives a bare file name, which is looked up in this folder.
  ui.SetProjectDir(dir);
  EXPECT_LT(ui.LoadPanel(0, "bad.uir", 1), 0) << d.what;
  EXPECT_THAT(ui.LastLoadError(), HasSubstr("bad.uir")) << d.what;
  // Only part of the message is compared, so its wording may change around the fault itself.
  EXPECT_THAT(ui.LastLoadError(), HasSubstr(d.fault)) << d.what;
  // A refused file must not leave a half-built panel behind.
  EXPECT_TRUE(ui.Read([](const Model& m) { return m.panels.empty(); }));
  std::filesystem::remove_all(dir);
}

// Some cases rest on number limits. 1e999 is beyond the largest double, about 1.8e308, so parsing
// already fails, while 1e10 is a good double but too large for a 32-bit int. The menu number
// 2147483647 is the largest such int, which leaves no room for a number after it. "PanelScan" is a
// declared name, but for panels, so a control may not use it. Changing the resource number to 4
// leaves the file valid, but the panel asked for, number 1, is not in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedResource,
    ::testing::Values(
        Damage{"invalid JSON", "\"panels\": [", "\"panels\" [", "not valid JSON"},
        Damage{"number twice", "\"id\": 3", "\"id\": 2", "number 2 used twice"},
        Damage{"unknown kind", "\"numeric\"", "\"knob\"", "unknown kind \"knob\""},
        Damage{"unknown callback", "\"Controle\"", "\"Controller\"",
               "unknown callback \"Controller\""},
        Damage{"callback of another kind", "\"Controle\"", "\"PanelScan\"", "not of this kind"},
        Damage{"missing panel", "\"resource\": 1", "\"resource\": 4",
               "no panel with resource number 1"},
        Damage{"value of the wrong type", "\"value\": \"x\"", "\"value\": 3",
               "value must be a text"},
        // Found by fuzzing: each once ended the program or was taken.
        Damage{"number beyond a double", "\"top\": 0", "\"top\": 1e999", "not valid JSON"},
        Damage{"huge geometry", "\"left\": 0", "\"left\": 27777777777777777777777777777777760",
               "out of range"},
        Damage{"fractional geometry", "\"top\": 0", "\"top\": 1e10", "out of range"},
        Damage{"geometry of the wrong type", "\"width\": 100", "\"width\": true", "wrong type"},
        Damage{"another format", "\"orv-uir\"", "\"something-else\"", "not a panel resource file"},
        Damage{"another version", "\"version\": 1", "\"version\": 99", "not supported"},
        Damage{"menu item number at the top of int", "\"panels\": [",
               R"("menuBars": [{"resource": 1, "name": "M", "menus": [
                                {"id": 2147483647, "name": "M_X", "label": "x", "items": []}]}],
                                "panels": [)",
               "item numbers run from 1"}));

TEST_F(UirTest, MissingResourceFileIsRefused) {
  EXPECT_EQ(ui.LoadPanel(0, "nowhere.uir", MAIN), UIE_RESOURCE_FILE);
  EXPECT_THAT(ui.LastLoadError(), HasSubstr("nowhere.uir"));
  EXPECT_THAT(ui.LastLoadError(), HasSubstr("cannot be opened"));
}

TEST_F(UirTest, UndeclaredCallbackInTheRealFileIsRefused) {
  // Does not go through the fixture's setup, so its registry is empty and the first callback name
  // met in the file is unknown.
  Runtime bare;  // the application declared nothing
  EXPECT_EQ(bare.LoadPanel(0, "orv7300.uir", MAIN), UIE_RESOURCE_FILE);
  EXPECT_THAT(bare.LastLoadError(), HasSubstr("unknown callback"));
}

// The main window: default configuration, and the layout the resize rules
// assume (graph w + 6 by h - 140, handle travel from 155 over height - 46).
TEST_F(UirTest, MainPanelHoldsDefaultsAndLayout) {
  const int main = Load(MAIN);
  double centre = 0;
  // The index starts at -1 so that the 0 expected below can only come from the call.
  int span = 0, sweep = 0, rbw = 0, vbw = 0, ref = 0, index = -1;
  ui.GetCtrlVal(main, MAIN_CENTER, centre);
  ui.GetCtrlVal(main, MAIN_SPAN, span);
  ui.GetCtrlIndex(main, MAIN_SPAN, index);
  ui.GetCtrlVal(main, MAIN_SWEEP, sweep);
  ui.GetCtrlVal(main, MAIN_RBW, rbw);
  ui.GetCtrlVal(main, MAIN_VBW, vbw);
  ui.GetCtrlVal(main, MAIN_REFLEVEL, ref);
  EXPECT_EQ(centre, 500.0);
  EXPECT_EQ(span, 1000);
  // Value and index are different things: the span reads 1000 while being the first entry of its
  // list.
  EXPECT_EQ(index, 0);
  std::string label;
  // Passes the control's value as an index, which needs the sweep values to match their positions
  // in the list.
  ui.GetLabelFromIndex(main, MAIN_SWEEP, sweep, label);
  EXPECT_EQ(label, "200ms");
  EXPECT_EQ(rbw, 0);
  EXPECT_EQ(vbw, 0);
  EXPECT_EQ(ref, 72);
  int third = 0;
  // Indices count from 0, so 2 is the third entry.
  ui.GetValueFromIndex(main, MAIN_REFLEVEL, 2, third);
  EXPECT_EQ(third, 0x18);

  int w = 0, h = 0, gw = 0, gh = 0, gtop = 0, limit = 0;
  ui.GetPanelAttribute(main, PanelAttr::Width, w);
  ui.GetPanelAttribute(main, PanelAttr::Height, h);
  ui.GetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::Width, gw);
  ui.GetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::Height, gh);
  ui.GetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::Top, gtop);
  ui.GetCtrlAttribute(main, MAIN_MEMOFFSET, CtrlAttr::DragLimit, limit);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 620);
  EXPECT_EQ(gw, w + 6);
  // For the 640 by 620 panel these rules give a graph of 646 by 480 and a drag limit of 585. A
  // change of panel size in the file has to keep all three in step.
  EXPECT_EQ(gh, h - 140);
  EXPECT_LE(gtop, 155);
  EXPECT_EQ(limit, h - 35);
  // The menu bar comes with the panel, without a separate load.
  EXPECT_GT(ui.GetPanelMenuBar(main), 0);
}

TEST_F(UirTest, TimersHaveTheirIntervals) {
  const int main = Load(MAIN);
  double qpeak = 0, ramp = 0, temp = 0;
  // Both flags start at the opposite of what is expected, so a call that wrote nothing would fail
  // the test.
  int qpeakOn = 1, tempOn = 0;
  ui.GetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Interval, qpeak);
  ui.GetCtrlAttribute(main, MAIN_RAMPTIMER, CtrlAttr::Interval, ramp);
  ui.GetCtrlAttribute(main, MAIN_TEMPTIMER, CtrlAttr::Interval, temp);
  ui.GetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Enabled, qpeakOn);
  ui.GetCtrlAttribute(main, MAIN_TEMPTIMER, CtrlAttr::Enabled, tempOn);
  EXPECT_EQ(qpeak, 1.0);
  EXPECT_EQ(qpeakOn, 0);
  EXPECT_EQ(tempOn, 1);
  // These two intervals are held only to the range 30 to 120, so the file may change them within
  // it.
  EXPECT_GE(ramp, 30.0);
  EXPECT_LE(ramp, 120.0);
  EXPECT_GE(temp, 30.0);
  EXPECT_LE(temp, 120.0);
}

TEST_F(UirTest, EveryPanelAndMenuBarLoads) {
  for (int resource : {EXPORT, PEAKS, ABOUT, SCALEREF, MAIN, COLORS, PROGRESS}) {
    // Load itself reports a failure with the load error, and each panel is discarded before the
    // next is loaded.
    const int panel = Load(resource);
    EXPECT_EQ(ui.DiscardPanel(panel), 0);
  }
  EXPECT_GT(ui.LoadMenuBar(0, "orv7300.uir", SPANMENU), 0);
}

TEST_F(UirTest, ChildPanelsGoWithTheirParent) {
  const int main = Load(MAIN);
  const int colors = Load(COLORS, main);
  ASSERT_EQ(ui.InstallPopup(colors), 0);
  // The handle is fetched while the panel still exists, as it cannot be asked for afterwards.
  const int bar = ui.GetPanelMenuBar(main);
  ASSERT_EQ(ui.DiscardPanel(main), 0);
  // Discarding the parent also ends the child's handle, the menu bar's handle and the installed
  // popup, as these three checks show.
  EXPECT_EQ(ui.DisplayPanel(colors), UIE_BAD_PANEL);
  EXPECT_EQ(ui.SetMenuBarAttribute(bar, MAINMENU_FILE_EXIT, MenuAttr::Dimmed, 1), UIE_BAD_MENUBAR);
  EXPECT_TRUE(ui.Read([](const Model& m) { return m.popups.empty(); }));
}

}  // namespace
}  // namespace uir::testing
