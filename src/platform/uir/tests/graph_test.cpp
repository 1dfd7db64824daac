// SPDX-License-Identifier: GPL-3.0-or-later
// Plots, axes and cursors of the graph.

#include <vector>

#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

// Plots short traces on the main panel's graph and checks where cursors land, what deleting a plot
// does to them, how the axes scale and when the view is told of a change. Trace adds a plot and
// returns its handle, and CursorOn reads back which plot and point a cursor is attached to.
class Graph : public UirTest {
 protected:
  // The handle in main is declared further down but is set before this body runs. The manual range
  // keeps the Y axis fixed whatever a test plots.
  Graph() { ui.SetAxisScalingMode(main, MAIN_GRAPH, Axis::Y, AxisScaling::Manual, -100.0, 0.0); }
  int Trace(std::vector<double> y) {
    return ui.PlotY(main, MAIN_GRAPH, y, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, 0xFF0000);
  }
  // Gives the plot handle and point index, or -1 for both when the cursor is attached to nothing.
  // The starting zeros differ from that, so a -1 must come from the run-time.
  std::pair<int, int> CursorOn(int cursor) {
    int plot = 0, index = 0;
    ui.GetGraphCursorIndex(main, MAIN_GRAPH, cursor, plot, index);
    return {plot, index};
  }
  int main = Load(MAIN);
};

TEST_F(Graph, SnappingCursorLandsOnNearestPointOfTopmostPlot) {
  const int memory = Trace({-90, -90, -90, -90, -90});
  const int live = Trace({-50, -60, -20, -60, -50});
  ui.SetCursorAttribute(main, MAIN_GRAPH, 1, CursorAttr::Mode,
                        static_cast<int>(CursorMode::SnapToPoint));
  // Near index 2 of the live trace.
  ASSERT_EQ(ui.SetGraphCursor(main, MAIN_GRAPH, 1, 2.2, -25.0), 0);
  // At index 2 the live trace is at -20, only 5 from the cursor, while the memory trace is 70
  // below it.
  EXPECT_EQ(CursorOn(1), std::make_pair(live, 2));
  // Near the memory trace at index 3.
  ASSERT_EQ(ui.SetGraphCursor(main, MAIN_GRAPH, 1, 3.4, -85.0), 0);
  // Here the memory trace at -90 is 5 away and the live one at -60 is 25 away, so the nearer point
  // wins over the newer plot.
  EXPECT_EQ(CursorOn(1), std::make_pair(memory, 3));
  double x = 0, y = 0;
  ui.GetGraphCursor(main, MAIN_GRAPH, 1, x, y);
  // A snapped cursor reports the point's own coordinates, not the 3.4 and -85 that were asked for.
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, -90.0);
}

TEST_F(Graph, FreeCursorStaysWhereItIsPut) {
  Trace({-50, -60});
  ui.SetCursorAttribute(main, MAIN_GRAPH, 1, CursorAttr::Mode,
                        static_cast<int>(CursorMode::FreeForm));
  ASSERT_EQ(ui.SetGraphCursor(main, MAIN_GRAPH, 1, 0.4, -80.0), 0);
  EXPECT_EQ(CursorOn(1), std::make_pair(-1, -1));
}

TEST_F(Graph, CursorAttachRefusesForeignPlotsAndKeepsPlace) {
  const int live = Trace({-50, -60, -70});
  ASSERT_EQ(ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, live, 1), 0);
  EXPECT_EQ(ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, live + 7, 0), UIE_BAD_PLOT);
  // Three points have indices 0 to 2, so 3 is just past the end.
  EXPECT_EQ(ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, live, 3), UIE_BAD_INDEX);
  EXPECT_EQ(ui.SetGraphCursorIndex(main, MAIN_GRAPH, 2, live, 0), UIE_BAD_CURSOR);
  // None of the refused calls moved the cursor from point 1.
  EXPECT_EQ(CursorOn(1), std::make_pair(live, 1));
  // Three cursors once the pair is switched on.
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::NumCursors, 3), 0);
  EXPECT_EQ(ui.SetGraphCursorIndex(main, MAIN_GRAPH, 3, live, 2), 0);
}

TEST_F(Graph, DeletingPlotsDetachesTheirCursors) {
  const int memory = Trace({-90, -90});
  const int live = Trace({-50, -60});
  // Cursor 2 has to exist before it can be attached to a plot.
  ui.SetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::NumCursors, 2);
  ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, live, 1);
  ui.SetGraphCursorIndex(main, MAIN_GRAPH, 2, memory, 0);
  ASSERT_EQ(ui.DeleteGraphPlot(main, MAIN_GRAPH, live, Redraw::Delayed), 0);
  // Only the cursor on the deleted plot is detached, and the one on the memory trace stays.
  EXPECT_EQ(CursorOn(1), std::make_pair(-1, -1));
  EXPECT_EQ(CursorOn(2), std::make_pair(memory, 0));
  EXPECT_EQ(ui.DeleteGraphPlot(main, MAIN_GRAPH, live, Redraw::Delayed), UIE_BAD_PLOT);
  ASSERT_EQ(ui.DeleteGraphPlot(main, MAIN_GRAPH, ALL_PLOTS, Redraw::Immediate), 0);
  EXPECT_EQ(CursorOn(2), std::make_pair(-1, -1));
  EXPECT_TRUE(ui.Read([&](const Model& m) {
    return m.panels.at(main).controls.at(MAIN_GRAPH).graph.plots.empty();
  }));
}

TEST_F(Graph, ManualRangeHoldsAndXAxisAutoscales) {
  // The 1001 points lie at x = 0 to 1000, which is the range the X axis should report.
  Trace(std::vector<double>(1001, -40.0));
  AxisScaling mode{};
  double min = 0, max = 0;
  ui.GetAxisScalingMode(main, MAIN_GRAPH, Axis::Y, mode, min, max);
  EXPECT_EQ(mode, AxisScaling::Manual);
  EXPECT_EQ(min, -100.0);
  EXPECT_EQ(max, 0.0);
  ui.GetAxisScalingMode(main, MAIN_GRAPH, Axis::X, mode, min, max);
  EXPECT_EQ(min, 0.0);
  EXPECT_EQ(max, 1000.0);
  // A range whose ends are equal has no extent and is refused.
  EXPECT_EQ(ui.SetAxisScalingMode(main, MAIN_GRAPH, Axis::Y, AxisScaling::Manual, 0.0, 0.0),
            UIE_BAD_RANGE);
}

TEST_F(Graph, DelayedDeleteDoesNotNotifyTheView) {
  int notices = 0;
  ui.SetChangeListener([&] { ++notices; });
  Trace({-50});
  EXPECT_EQ(notices, 1);
  ui.DeleteGraphPlot(main, MAIN_GRAPH, ALL_PLOTS, Redraw::Delayed);
  EXPECT_EQ(notices, 1);
  ui.DeleteGraphPlot(main, MAIN_GRAPH, ALL_PLOTS, Redraw::Immediate);
  // An immediate delete notifies even here, where the delayed one has already emptied the graph.
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace uir::testing
