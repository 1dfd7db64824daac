// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <thread>

#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Drives controls through their Qt widgets and compares what the operator sees with what the model
// and the callbacks get. The first two tests act on a widget with the mouse, then read the
// recorded events and the value back from the run-time; the last goes the other way, changing the
// model from a worker thread and reading the widget. The main panel is loaded by the member
// initialiser, so its handle is ready before a test body starts. Results are checked after
// settle(), because the view updates its windows from queued events.
class Controls : public QtViewTest {
 protected:
  int main = load(MAIN);
};

TEST_F(Controls, DragHandleReportsDroppedOnceAtItsNewTop) {
  record("Decadrage");
  ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, uir::CtrlAttr::Visible, 1);
  ui.DisplayPanel(main);
  QWidget* handle = widgetOf(main, MAIN_MEMOFFSET);
  ASSERT_NE(handle, nullptr);
  const int top = handle->y();
  const QPointF grip(handle->width() / 2.0, handle->height() / 2.0);
  // The pointer `dy` below where it grabbed, in the coordinates of the handle as it is now.
  auto pointer = [&](int dy) { return grip + QPointF(0, dy - (handle->y() - top)); };
  mouse(handle, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  mouse(handle, QEvent::MouseMove, pointer(20), Qt::NoButton, Qt::LeftButton);
  // With the handle already 20 lower, pointer(50) is grip + 30: positions are relative to the
  // handle, so its own travel has to be taken off or it would count twice.
  mouse(handle, QEvent::MouseMove, pointer(50), Qt::NoButton, Qt::LeftButton);
  ui.SetCtrlVal(main, MAIN_MAXLEVEL, -20.0);  // the sweep goes on meanwhile
  settle();
  EXPECT_TRUE(events.empty()) << "nothing is reported while the handle moves";
  // The new level made the view apply the panel again in mid-drag, and that must not pull the
  // handle away from the pointer.
  EXPECT_EQ(handle->y(), top + 50);
  mouse(handle, QEvent::MouseButtonRelease, pointer(50), Qt::LeftButton, Qt::NoButton);
  settle();
  EXPECT_EQ(events, (std::vector<CtrlEvent>{{MAIN_MEMOFFSET, uir::EVENT_DROPPED, 0, 0}}));
  int modelTop = 0;
  ui.GetCtrlAttribute(main, MAIN_MEMOFFSET, uir::CtrlAttr::Top, modelTop);
  EXPECT_EQ(modelTop, top + 50);
}

TEST_F(Controls, ColourNumericTakesTheColourPickedInThePicker) {
  record("ConfigTrace");
  const int colours = load(COLORS, main);
  ui.DisplayPanel(main);
  ui.InstallPopup(colours);
  auto* button = qobject_cast<QPushButton*>(widgetOf(colours, COLORS_TRACE));
  ASSERT_NE(button, nullptr);
  // Arranged before the click, since a modal picker can keep click() from returning until it is
  // closed.
  whenShown([] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); },
            [](QWidget* w) {
              auto* picker = static_cast<QColorDialog*>(w);
              picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
              picker->accept();
            });
  button->click();
  settle();
  int rgb = 0;
  ui.GetCtrlVal(colours, COLORS_TRACE, rgb);
  EXPECT_EQ(rgb, 0x123456);
  ASSERT_FALSE(events.empty());
  // Just the last event is checked, so others may come before the commit.
  EXPECT_EQ(events.back().event, uir::EVENT_COMMIT);
}

TEST_F(Controls, ChangesFromAnotherThreadNeverWaitForTheScreenAndEndUpShown) {
  ui.DisplayPanel(main);
  auto* readout = qobject_cast<QDoubleSpinBox*>(widgetOf(main, MAIN_MAXLEVEL));
  ASSERT_NE(readout, nullptr);
  // The UI thread handles no events while the worker runs: a view that made
  // the worker wait for it would hang here.
  std::thread worker([&] {
    std::vector<double> trace(5001, -80.0);
    for (int i = 0; i < 500; ++i) {
      ui.DeleteGraphPlot(main, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Delayed);
      ui.PlotY(main, MAIN_GRAPH, trace, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID, 1,
               0xFF0000);
      ui.SetCtrlVal(main, MAIN_MAXLEVEL, -80.0 + i * 0.1);
    }
  });
  // Joining blocks the UI thread until all 500 rounds are done; the updates queued meanwhile are
  // handled in settle().
  worker.join();
  settle();
  // Intermediate levels may be skipped, but the last must show: -80.0 + 49.9 = -30.1.
  EXPECT_NEAR(readout->value(), -80.0 + 499 * 0.1, 1e-9);
}

}  // namespace
}  // namespace qtview::testing
