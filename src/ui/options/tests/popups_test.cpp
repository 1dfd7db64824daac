// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "trace/graph_cursors.h"
#include "ui/options/tests/options_fixture.h"

namespace orv::options::testing {
namespace {

// Drives the peak table, the colour popup and the export panel as an operator would, then reads
// the outcome from the stored settings and from the run-time's panels. Tests open a panel with
// choose(), which also processes the pending events, and look its handle up in app.Panel on each
// use, because closing the peak table or the colour popup sets that entry back to 0. Values set
// before choose() show what a panel takes over when it opens; operatorSets() afterwards exercises
// the callbacks.
class PeakTableTest : public OptionsTest {
 protected:
  int peaks() const { return in->app.Panel[PEAKS]; }
  // Counts the visible rows and checks that they leave no gap. With rows 0, 1 and 3 shown, row 3
  // is met while the count is still 2, so the expectation fails.
  int visibleRows() const {
    int rows = 0;
    for (int row = 0; row < 10; ++row) {
      // Rows are reached by adding to the first constant, so the ten FREQ and the ten LEVEL
      // constants must each be consecutive.
      const int freq = ctrlAttribute(peaks(), PEAKS_FREQ1 + row, uir::CtrlAttr::Visible);
      EXPECT_EQ(freq, ctrlAttribute(peaks(), PEAKS_LEVEL1 + row, uir::CtrlAttr::Visible));
      if (freq != 0) {
        EXPECT_EQ(rows, row) << "visible rows come first";
        ++rows;
      }
    }
    return rows;
  }
};

TEST_F(PeakTableTest, OpensOnceInTheLanguageAndColourOfCursorOnesTrace) {
  in->app.langue = 2;
  in->display.plotCurs[1] = 1;  // cursor 1 on the memory trace
  choose(MAINMENU_OPTIONS_PEAKS);
  ASSERT_GT(peaks(), 0);
  EXPECT_EQ(in->settings.DetectMax, 1);
  EXPECT_EQ(label(peaks(), PEAKS_COUNT), "Anzahl der Peaks");
  // plotCurs[1] is 1, so the expected colour is colorTrace[1]; the first and last rows stand for
  // all ten.
  for (int control : {PEAKS_FREQ1, PEAKS_FREQ10, PEAKS_LEVEL1, PEAKS_LEVEL10}) {
    EXPECT_EQ(ctrlAttribute(peaks(), control, uir::CtrlAttr::TextColor), in->display.colorTrace[1]);
  }
  EXPECT_EQ(panelAttribute(peaks(), uir::PanelAttr::Visible), 1);
  EXPECT_EQ(panelAttribute(peaks(), uir::PanelAttr::Floating), uir::VAL_FLOAT_APP_ACTIVE);

  // A second choice must reuse the open table: the handle stays the same and the model still holds
  // one panel of this resource.
  const int first = peaks();
  choose(MAINMENU_OPTIONS_PEAKS);
  EXPECT_EQ(peaks(), first);
  EXPECT_EQ(panelsOf(PEAKS), 1);
}

TEST_F(PeakTableTest, CountSetsHeightAndVisibleRows) {
  struct Case {
    int count;
    int height;
  };
  in->settings.nbMaxAff = 5;
  choose(MAINMENU_OPTIONS_PEAKS);
  EXPECT_EQ(panelAttribute(peaks(), uir::PanelAttr::Height), 140);
  EXPECT_EQ(visibleRows(), 5);
  // The heights follow 40 + 20 * count: 1 gives 60, 3 gives 100 and 10 gives 240. Starting from 5,
  // the counts go down, up and down again, so rows have to be hidden as well as shown.
  for (const Case& c : {Case{1, 60}, Case{10, 240}, Case{3, 100}}) {
    SCOPED_TRACE(c.count);
    operatorSets(peaks(), PEAKS_COUNT, c.count);
    EXPECT_EQ(in->settings.nbMaxAff, c.count);
    EXPECT_EQ(panelAttribute(peaks(), uir::PanelAttr::Height), c.height);
    EXPECT_EQ(visibleRows(), c.count);
  }
}

TEST_F(PeakTableTest, TableTakesTheStoredCountWhenItOpens) {
  // Differs from the fixture's 5, so the height of 200 (40 + 20 * 8) shows that the stored count
  // was used.
  in->settings.nbMaxAff = 8;
  choose(MAINMENU_OPTIONS_PEAKS);
  EXPECT_EQ(panelAttribute(peaks(), uir::PanelAttr::Height), 200);
  EXPECT_EQ(visibleRows(), 8);
}

TEST_F(PeakTableTest, ClosingDiscardsItAndTheMenuOpensItAgain) {
  choose(MAINMENU_OPTIONS_PEAKS);
  ui.OperatorClosePanel(peaks());
  ui.ProcessSystemEvents();
  EXPECT_EQ(in->settings.DetectMax, 0);
  EXPECT_EQ(peaks(), 0);
  EXPECT_EQ(panelsOf(PEAKS), 0);

  // The entry must be back at 0 for this to load a new panel, since a second choice with the table
  // open keeps the old one.
  choose(MAINMENU_OPTIONS_PEAKS);
  EXPECT_EQ(in->settings.DetectMax, 1);
  EXPECT_EQ(panelsOf(PEAKS), 1);
}

class ColorsTest : public OptionsTest {
 protected:
  int colors() const { return in->app.Panel[COLORS]; }
  int cursorColor(int cursor) const {
    int v = 0;
    ui.GetCursorAttribute(main(), MAIN_GRAPH, cursor, uir::CursorAttr::Color, v);
    return v;
  }
};

TEST_F(ColorsTest, OpensModalWithTheCurrentColoursAndStyle) {
  in->app.langue = 0;
  // Four different values, so that two controls mixed up would show as a mismatch.
  in->display.colorTrace = {0x111111, 0x222222, 0x333333, 0x444444};
  in->display.styleTrace = uir::VAL_FAT_STEP;
  choose(MAINMENU_OPTIONS_COLORS);
  ASSERT_GT(colors(), 0);
  EXPECT_EQ(title(colors()), "Configuration");
  int value = 0;
  const int controls[] = {COLORS_TRACE, COLORS_MEMORY, COLORS_CURSOR2, COLORS_CURSOR3};
  for (std::size_t k = 0; k < 4; ++k) {
    ui.GetCtrlVal(colors(), controls[k], value);
    EXPECT_EQ(value, in->display.colorTrace[k]);
  }
  ui.GetCtrlVal(colors(), COLORS_STYLE, value);
  EXPECT_EQ(value, uir::VAL_FAT_STEP);
  // The list of popups holds exactly this panel, so it was installed as a popup and not merely
  // displayed.
  EXPECT_EQ(ui.Read([](const uir::Model& m) { return m.popups; }), std::vector<int>{colors()});
}

// A new live colour shows at once on the cursor-trace indicators; the cursor
// colours follow while the measuring cursors are on.
TEST_F(ColorsTest, ColourChangesRecolourIndicatorsAndCursors) {
  SwitchCursorPair(ctx, 1);
  choose(MAINMENU_OPTIONS_COLORS);
  operatorSets(colors(), COLORS_TRACE, 0x00FFFF);
  operatorSets(colors(), COLORS_MEMORY, 0x808000);
  operatorSets(colors(), COLORS_CURSOR3, 0x123456);
  EXPECT_EQ(in->display.colorTrace[0], 0x00FFFF);
  EXPECT_EQ(in->display.colorTrace[1], 0x808000);
  EXPECT_EQ(in->display.colorTrace[3], 0x123456);
  // Each indicator carries both colours, live when off and memory when on, so both changes must
  // reach all three.
  for (int indicator : {MAIN_CURSOR1TRACE, MAIN_CURSOR2TRACE, MAIN_CURSOR3TRACE}) {
    EXPECT_EQ(ctrlAttribute(main(), indicator, uir::CtrlAttr::OffColor), 0x00FFFF);
    EXPECT_EQ(ctrlAttribute(main(), indicator, uir::CtrlAttr::OnColor), 0x808000);
  }
  EXPECT_EQ(ctrlAttribute(main(), MAIN_MEMMODE, uir::CtrlAttr::TextColor), 0x808000);
  EXPECT_EQ(ctrlAttribute(main(), MAIN_MEMOFFSET, uir::CtrlAttr::Color), 0x808000);
  EXPECT_EQ(ctrlAttribute(main(), MAIN_CURSOR3FREQ, uir::CtrlAttr::TextColor), 0x123456);
  EXPECT_EQ(cursorColor(3), 0x123456);
}

TEST_F(ColorsTest, CursorColoursWaitWhileTheCursorsAreOff) {
  in->display.etatCurs = 0;
  // Read before the popup opens, so the last check covers the opening as well as the colour
  // change.
  const int before = ctrlAttribute(main(), MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor);
  choose(MAINMENU_OPTIONS_COLORS);
  operatorSets(colors(), COLORS_CURSOR2, 0x654321);
  EXPECT_EQ(in->display.colorTrace[2], 0x654321);
  EXPECT_EQ(ctrlAttribute(main(), MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor), before);
}

TEST_F(ColorsTest, StyleChangesAndOkClosesThePopup) {
  choose(MAINMENU_OPTIONS_COLORS);
  operatorSets(colors(), COLORS_STYLE, uir::VAL_SCATTER);
  EXPECT_EQ(in->display.styleTrace, uir::VAL_SCATTER);
  ui.OperatorClick(colors(), COLORS_OK);
  ui.ProcessSystemEvents();
  EXPECT_EQ(colors(), 0);
  EXPECT_EQ(panelsOf(COLORS), 0);
  EXPECT_TRUE(ui.Read([](const uir::Model& m) { return m.popups.empty(); }));
}

class ExportPanelTest : public OptionsTest {
 protected:
  int exportPanel() const { return in->app.Panel[EXPORT]; }
  std::string value(int control) const {
    std::string v;
    ui.GetCtrlVal(exportPanel(), control, v);
    return v;
  }
};

TEST_F(ExportPanelTest, ProposesTheNextSheetNameInTheWorkingDirectory) {
  struct Case {
    int numFeuille;
    const char* name;
  };
  in->app.repExcel = "/home/operator/mesures";
  // The name carries numFeuille + 1, padded to three digits: 41 gives 042, and 999 gives 1000
  // uncut. The panel is not closed between the cases, so each choice has to refresh the name
  // shown.
  for (const Case& c :
       {Case{0, "orv7300-001.xls"}, Case{41, "orv7300-042.xls"}, Case{999, "orv7300-1000.xls"}}) {
    in->app.numFeuille = c.numFeuille;
    choose(MAINMENU_OPTIONS_EXCEL);
    EXPECT_EQ(in->app.nomFeuille, c.name);
    EXPECT_EQ(value(EXPORT_FILENAME), c.name);
  }
  EXPECT_EQ(value(EXPORT_DIRECTORY), "/home/operator/mesures");
  EXPECT_EQ(panelAttribute(exportPanel(), uir::PanelAttr::Visible), 1);
}

TEST_F(ExportPanelTest, KeepsItsLabelsUntilOpenedAgainAfterALanguageChange) {
  choose(MAINMENU_OPTIONS_ENGLISH);
  choose(MAINMENU_OPTIONS_EXCEL);
  EXPECT_EQ(label(exportPanel(), EXPORT_BROWSE), "Browse");
  choose(MAINMENU_OPTIONS_GERMAN);
  EXPECT_EQ(label(exportPanel(), EXPORT_BROWSE), "Browse");
  choose(MAINMENU_OPTIONS_EXCEL);
  EXPECT_EQ(label(exportPanel(), EXPORT_BROWSE), "Blättern");
  EXPECT_EQ(label(exportPanel(), EXPORT_QUIT), "Benden");
}

}  // namespace
}  // namespace orv::options::testing
