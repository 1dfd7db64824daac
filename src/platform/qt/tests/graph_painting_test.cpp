// SPDX-License-Identifier: GPL-3.0-or-later
// What the graph painter puts on screen: tick labels that never overprint,
// the unit of the frequency axis, markers that stand out from their trace.

#include <QImage>
#include <QPainter>

#include "platform/qt/graph_axes.h"
#include "platform/qt/graph_widget.h"
#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Tests the graph painter in three ways: the layout functions on plain rectangles, the widget's
// place in its panel's window, and the pixels of an image it paints into. In the layout tests
// plotAreaFor comes first, and the area it returns goes into layoutAxesTexts with the same scales,
// style and font metrics. The widget tests go through the model instead: they load the main panel,
// change it through ui, display it, and then fetch the widget with widgetOf, which settles the
// view before looking.
class GraphPainting : public QtViewTest {
 protected:
  // Returned by value, so a test can go on using the state after Read has ended.
  uir::GraphState programGraph() {
    const int main = load(MAIN);
    return ui.Read(
        [&](const uir::Model& m) { return m.panels.at(main).controls.at(MAIN_GRAPH).graph; });
  }
  static AxisScale frequencyAxis() {
    AxisScale x;
    x.min = 0;
    x.max = 1023;
    // Scales the points 0 to 1023 to labels 0 to 1000: the last point gives 1023 * 1000 / 1023 =
    // 1000, shown as "1000.0" with one decimal.
    x.gain = 1000.0 / 1023;
    x.decimals = 1;
    return x;
  }
  static AxisScale levelAxis() {
    AxisScale y;
    y.min = -100;
    y.max = 0;
    y.decimals = 0;
    return y;
  }
  static bool overlap(const std::vector<AxisText>& texts) {
    // Comparing neighbours is enough as long as the labels come in order along the axis. Writing i
    // + 1 < size() keeps an empty list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < texts.size(); ++i)
      if (texts[i].box.intersects(texts[i + 1].box)) return true;
    return false;
  }
};

TEST_F(GraphPainting, TickLabelsThinOutToTheSpaceAndNeverOverprint) {
  const QFontMetrics fm(QApplication::font());
  const AxesStyle style{true, "dBm", Qt::white, "MHz"};
  // Smallest main window (the graph 246 x 80), as loaded, and large.
  struct Size {
    int w, h;
    // Zero skips the exact count and leaves only the minimum of two labels; any other value is the
    // number of labels compared.
    size_t allX, allY;  // whether all 11 labels are expected
  };
  for (const Size s : {Size{246, 80, 0, 0}, Size{646, 480, 11, 11}, Size{1276, 850, 11, 11}}) {
    const QRect widget(0, 0, s.w, s.h);
    const QRect area = plotAreaFor(widget, frequencyAxis(), levelAxis(), style, fm);
    const AxesTexts texts = layoutAxesTexts(area, frequencyAxis(), levelAxis(), style, fm);
    SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
    EXPECT_GE(texts.x.size(), 2u);
    EXPECT_GE(texts.y.size(), 2u);
    EXPECT_FALSE(overlap(texts.x));
    EXPECT_FALSE(overlap(texts.y));
    if (s.allX != 0) {
      EXPECT_EQ(texts.x.size(), s.allX);
    }
    if (s.allY != 0) {
      EXPECT_EQ(texts.y.size(), s.allY);
    }
    // The first and last ticks are always labelled.
    EXPECT_EQ(texts.x.front().text, "0.0");
    EXPECT_EQ(texts.x.back().text, "1000.0");
    for (const auto* row : {&texts.x, &texts.y})
      for (const AxisText& t : *row) EXPECT_TRUE(widget.contains(t.box)) << t.text.toStdString();
    EXPECT_TRUE(widget.contains(texts.xName.box));
    EXPECT_FALSE(texts.xName.box.intersects(texts.x.front().box));
  }
}

TEST_F(GraphPainting, FrequencyAxisIsNamedInMegahertzExceptWhereItsLabelsAreHidden) {
  const uir::GraphState graph = programGraph();
  EXPECT_EQ(graph.x.name, "MHz");
  EXPECT_EQ(graph.y.name, "dBm");
  const QFontMetrics fm(QApplication::font());
  // The unit comes from the loaded panel here, not from a literal, so the text checked below is
  // the one the program's own graph would show.
  const AxesStyle style{true, "dBm", Qt::white, QString::fromStdString(graph.x.name)};
  const QRect widget(0, 0, 646, 480);
  AxisScale x = frequencyAxis();
  QRect area = plotAreaFor(widget, x, levelAxis(), style, fm);
  EXPECT_EQ(layoutAxesTexts(area, x, levelAxis(), style, fm).xName.text, "MHz");

  x.labelsVisible = false;  // zero span: the time axis carries no labels
  // The area depends on the scale too, so it is worked out again before the texts are laid out.
  area = plotAreaFor(widget, x, levelAxis(), style, fm);
  const AxesTexts hidden = layoutAxesTexts(area, x, levelAxis(), style, fm);
  EXPECT_TRUE(hidden.x.empty());
  EXPECT_TRUE(hidden.xName.text.isEmpty());
}

TEST_F(GraphPainting, RightMostFrequencyLabelStaysInsideTheWindow) {
  const int main = load(MAIN);
  // Gain 1 and offset 0 make the labels equal to the axis values, so the right end of the 0 to
  // 1000 range reads "1000.0", the text measured below.
  ui.SetCtrlAttribute(main, MAIN_GRAPH, uir::CtrlAttr::XAxisGain, 1.0);
  ui.SetCtrlAttribute(main, MAIN_GRAPH, uir::CtrlAttr::XAxisOffset, 0.0);
  ui.SetAxisScalingMode(main, MAIN_GRAPH, uir::Axis::X, uir::AxisScaling::Manual, 0.0, 1000.0);
  ui.DisplayPanel(main);
  auto* graph = dynamic_cast<GraphWidget*>(widgetOf(main, MAIN_GRAPH));
  ASSERT_NE(graph, nullptr);
  QWidget* canvas = graph->parentWidget();
  // The panel file puts the graph's frame 3 pixels past both window edges.
  ASSERT_GT(graph->geometry().right(), canvas->rect().right());
  const QRect shown = graph->shownRect();
  EXPECT_LE(graph->mapToParent(shown.bottomRight()).x(), canvas->rect().right());
  const QFontMetrics fm(graph->font());
  // The label is taken as centred on its tick, so half its width lies to the right. With the tick
  // at 600 and a label 40 pixels wide, the canvas must reach at least 600 + 20 + 2 = 622.
  const double lastTick = graph->mapToParent(graph->toPixel(1000.0, 0.0).toPoint()).x();
  EXPECT_LE(lastTick + fm.horizontalAdvance(QStringLiteral("1000.0")) / 2.0,
            canvas->rect().right() - 2.0);
}

TEST_F(GraphPainting, MaximumMarkerStandsOutFromTheTraceItSitsOn) {
  const int main = load(MAIN);
  // With x counted from 0, the 101 points span 0 to 100, and the marker at 50, -50 sits right on
  // the line.
  std::vector<double> flat(101, -50.0);
  ui.PlotY(main, MAIN_GRAPH, flat, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID, 1,
           0xFF0000);
  ui.PlotPoint(main, MAIN_GRAPH, 50.0, -50.0, uir::VAL_SOLID_DIAMOND, 0x800000);
  ui.DisplayPanel(main);
  auto* graph = dynamic_cast<GraphWidget*>(widgetOf(main, MAIN_GRAPH));
  ASSERT_NE(graph, nullptr);
  QImage image(graph->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  graph->paintGraph(painter, image.rect());
  painter.end();

  const QPoint at = graph->toPixel(50.0, -50.0).toPoint();
  // Counts light pixels in a 15 by 15 square around the marker. qGray gives 87 for the red trace
  // and 44 for the dark red marker, so neither can pass 200.
  int bright = 0;
  for (int dx = -7; dx <= 7; ++dx)
    for (int dy = -7; dy <= 7; ++dy)
      if (qGray(image.pixel(at + QPoint(dx, dy))) > 200) ++bright;
  // Dark red on red: the ring around the marker is what the eye finds.
  EXPECT_GT(bright, 10);
}

}  // namespace
}  // namespace qtview::testing
