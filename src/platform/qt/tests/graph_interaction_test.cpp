// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMenu>

#include "platform/qt/graph_widget.h"
#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Plays the operator's mouse on the main panel's graph and checks the events, the cursor and the
// menu choice that result. The constructor plots a ramp of 101 points, puts cursor 1 on point 10
// and then shows the panel, so both tests start from the same picture. Point i has the value -90 +
// 0.5 * i, which lets a test work out where a point lies and turn it into pixels with toPixel. One
// test drags the cursor; the other opens a popup menu from inside the right-click callback.
class GraphInteraction : public QtViewTest {
 protected:
  GraphInteraction() {
    record("Curseur");
    std::vector<double> ramp(101);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = -90.0 + 0.5 * double(i);
    trace = ui.PlotY(main, MAIN_GRAPH, ramp, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID,
                     1, 0xFF0000);
    ui.SetGraphCursorIndex(main, MAIN_GRAPH, 1, trace, 10);
    ui.DisplayPanel(main);
    // Looked up after DisplayPanel, as the view makes the panel's window when the panel becomes
    // visible. The cast gives null for another kind of widget, which the tests assert against.
    graph = dynamic_cast<GraphWidget*>(widgetOf(main, MAIN_GRAPH));
  }
  int main = load(MAIN);
  int trace = 0;
  GraphWidget* graph = nullptr;
};

TEST_F(GraphInteraction, DraggingACursorReportsMovesThenOneCommitAndSnaps) {
  ASSERT_NE(graph, nullptr);
  // Point 10 is at -90 + 0.5 * 10 = -85, so the press lands on the cursor.
  const QPointF start = graph->toPixel(10, -85);
  mouse(graph, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  mouse(graph, QEvent::MouseMove, graph->toPixel(40, -70), Qt::NoButton, Qt::LeftButton);
  // 70.3 lies between two points on purpose: the cursor must settle on point 70, whose value is
  // -55.
  mouse(graph, QEvent::MouseMove, graph->toPixel(70.3, -55), Qt::NoButton, Qt::LeftButton);
  mouse(graph, QEvent::MouseButtonRelease, graph->toPixel(70.3, -55), Qt::LeftButton, Qt::NoButton);
  settle();

  // At least one move and the commit. The number of moves is left open, but all events before the
  // last must be moves, so a second commit would fail.
  ASSERT_GE(events.size(), 2u);
  for (size_t i = 0; i + 1 < events.size(); ++i)
    EXPECT_EQ(events[i].event, uir::EVENT_VAL_CHANGED) << "event " << i;
  EXPECT_EQ(events.back().event, uir::EVENT_COMMIT);
  int plot = 0, index = 0;
  ASSERT_EQ(ui.GetGraphCursorIndex(main, MAIN_GRAPH, 1, plot, index), 0);
  EXPECT_EQ(plot, trace);
  EXPECT_EQ(index, 70);
}

TEST_F(GraphInteraction, RightClickReportsPanelPositionAndPopupItemCallsItsMenuCallback) {
  ASSERT_NE(graph, nullptr);
  const int spanMenu = ui.LoadMenuBar(0, "orv7300.uir", SPANMENU);
  ASSERT_GT(spanMenu, 0) << ui.LastLoadError();
  std::vector<int> chosen;
  ui.Callbacks().Bind(
      "ModifSpan", uir::MenuCallback([&](int, int item, void*, int) { chosen.push_back(item); }));
  // No menu item is expected to give -1, so a menu that never ran cannot pass the check below.
  int popupResult = -1;
  // The menu runs inside this callback, so popupResult is set before the callback returns to the
  // run-time.
  ui.Callbacks().Bind("Curseur", uir::CtrlCallback([&](int panel, int control, int event, void*,
                                                       int top, int left) {
                        events.push_back({control, event, top, left});
                        if (event == uir::EVENT_RIGHT_CLICK)
                          popupResult = ui.RunPopupMenu(spanMenu, SPANMENU_SPAN, panel, top, left);
                        return 0;
                      }));
  // The operator picks "10 MHz" with the keyboard once the menu is up.
  whenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [](QWidget* w) {
              auto* menu = static_cast<QMenu*>(w);
              // Each action carries its menu item's number as data, so the choice does not depend
              // on the label or the position.
              for (QAction* a : menu->actions())
                if (a->data().toInt() == SPANMENU_10MHZ) menu->setActiveAction(a);
              key(menu, Qt::Key_Return);
            });

  const QPoint at(200, 150);
  mouse(graph, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  settle();

  const QPoint onPanel = graph->mapToParent(at);
  ASSERT_EQ(events.size(), 1u);
  // The event gives panel coordinates, top first: (200, 150) on the graph is (197, 280) on the
  // panel, reported as 280, 197.
  EXPECT_EQ(events[0], (CtrlEvent{MAIN_GRAPH, uir::EVENT_RIGHT_CLICK, onPanel.y(), onPanel.x()}));
  EXPECT_EQ(onPanel, at + QPoint(-3, 130));  // the graph's place on the panel
  EXPECT_EQ(popupResult, SPANMENU_10MHZ);
  // The item goes to the menu's own callback exactly once, besides being the result of
  // RunPopupMenu.
  EXPECT_EQ(chosen, std::vector<int>{SPANMENU_10MHZ});
}

}  // namespace
}  // namespace qtview::testing
