// SPDX-License-Identifier: GPL-3.0-or-later
// The waterfall's incremental colouring and the picture of the graph,
// drawn offscreen and read back pixel by pixel.

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

#include "platform/qt/graph_widget.h"
#include "platform/qt/image_painter.h"
#include "platform/qt/tests/qt_fixture.h"
#include "platform/qt/waterfall_host.h"
#include "platform/qt/waterfall_painter.h"
#include "platform/qt/waterfall_raster.h"
#include "platform/qt/waterfall_window.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Colours rows from a history into a raster, paints them offscreen and compares pixels, then
// checks age labels, window placement, the window's controls and the rendered graph picture. The
// rows have one peak each at a chosen point, so the column that must light up can be worked out by
// hand. Each raster test depends on the order of its add and update calls, since update reports
// what it coloured since the call before.
constexpr unsigned kPoints = 100;

screen::WaterfallPlan Plan() {
  screen::WaterfallPlan p;
  p.offset = 100.0;
  p.pas = 10;
  p.points = kPoints;
  p.span = 10;
  p.mode = 2;
  return p;
}

// Floor at the bottom of the colour map, one point at its top.
std::vector<double> RowWithPeakAt(unsigned point) {
  // On a scale of -100 to 0 the floor falls on the first colour table entry and the peak on the
  // last. `point` must stay below kPoints, as the index is unchecked.
  std::vector<double> row(kPoints, -100.0);
  row[point] = 0.0;
  return row;
}

// Columns of line `y` coloured as the top of the map.
std::vector<int> HotColumns(const QImage& image, int y) {
  std::vector<int> hot;
  for (int x = 0; x < image.width(); ++x) {
    // An exact match works because the last table entry is levelColour(1.0) itself and the tests
    // paint at one pixel per raster cell, so no colours are blended.
    if (image.pixel(x, y) == levelColour(1.0)) hot.push_back(x);
  }
  return hot;
}

QImage Painted(const WaterfallRaster& raster, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The lowest level is a dark violet, not black, so black pixels tell an empty slot from a quiet
  // row.
  image.fill(Qt::black);
  QPainter p(&image);
  raster.paint(p, image.rect());
  return image;
}

TEST(WaterfallRaster, ColoursOnlyNewRowsAndPutsTheNewestOnTop) {
  screen::WaterfallHistory history(10);
  const screen::WaterfallScale scale;  // -100 .. 0 dBm
  history.add(Plan(), scale, RowWithPeakAt(20), 0.0);
  history.add(Plan(), scale, RowWithPeakAt(60), 0.1);
  WaterfallRaster raster;
  // The first update has no valid image yet, so it rebuilds and counts both rows held.
  EXPECT_EQ(raster.update(history, 50), 2);
  EXPECT_EQ(raster.update(history, 50), 0);  // nothing new, nothing coloured
  history.add(Plan(), scale, RowWithPeakAt(80), 0.2);
  EXPECT_EQ(raster.update(history, 50), 1);

  // One pixel per history slot: line 0 newest, two points per column.
  const QImage image = Painted(raster, 50, 10);
  // With 50 columns for 100 points, column c covers points 2c and 2c + 1: point 80 falls in column
  // 40, point 60 in 30 and point 20 in 10.
  EXPECT_EQ(HotColumns(image, 0), std::vector<int>{40});
  EXPECT_EQ(HotColumns(image, 1), std::vector<int>{30});
  EXPECT_EQ(HotColumns(image, 2), std::vector<int>{10});
  EXPECT_EQ(image.pixel(0, 0), levelColour(0.0));
  EXPECT_EQ(image.pixel(0, 3), qRgb(0, 0, 0));  // no row there yet
}

TEST(WaterfallRaster, ANarrowCarrierSurvivesManyPointsPerColumn) {
  screen::WaterfallHistory history(10);
  history.add(Plan(), screen::WaterfallScale{}, RowWithPeakAt(37), 0.0);
  WaterfallRaster raster;
  raster.update(history, 7);  // about 14 points per column
  // Column 2 of 7 covers points 28 to 41, which include 37. Its one hot point must set the colour
  // of the whole column, which an average would wash out.
  EXPECT_EQ(HotColumns(Painted(raster, 7, 10), 0), std::vector<int>{37 * 7 / 100});
}

TEST(WaterfallRaster, ANewPlanOrColourRangeColoursEverythingAgain) {
  screen::WaterfallHistory history(10);
  screen::WaterfallScale scale;
  for (int k = 0; k < 4; ++k) history.add(Plan(), scale, RowWithPeakAt(20), k);
  WaterfallRaster raster;
  raster.update(history, 50);
  scale.top = 20.0;  // the reference level moved up: 0 dBm is no longer the top
  history.add(Plan(), scale, RowWithPeakAt(20), 5);
  // The new scale forces a rebuild, so the four old rows are counted along with the new one.
  EXPECT_EQ(raster.update(history, 50), 5);
  EXPECT_TRUE(HotColumns(Painted(raster, 50, 10), 4).empty());
  screen::WaterfallPlan other = Plan();
  other.offset = 90.0;
  history.add(other, scale, RowWithPeakAt(20), 6);  // clears; may straddle the change
  // The rebuild for the other plan finds no rows and returns 0, leaving a black image.
  EXPECT_EQ(raster.update(history, 50), 0);
  history.add(other, scale, RowWithPeakAt(20), 7);
  EXPECT_EQ(raster.update(history, 50), 1);
}

TEST(WaterfallAges, LabelsAreWholeSecondsAgoAtRoundSteps) {
  screen::WaterfallHistory history(200);
  const std::vector<double> row(kPoints, -80.0);
  // 150 sweeps 0.1 s apart: the oldest is 14.9 s old.
  for (int i = 0; i < 150; ++i) history.add(Plan(), {}, row, 1000.0 + 0.1 * i);
  const std::vector<AgeTick> six = waterfallAgeTicks(history, history.status(), 6);
  // The rows cover 14.9 s. Six labels allow five steps: 2 s would need 7.45 and is refused, 5 s
  // needs 2.98 and is taken. At ten rows a second, 5 s ago is row 50.
  EXPECT_EQ(six, (std::vector<AgeTick>{{0, 0}, {50, 5}, {100, 10}}));
  const std::vector<AgeTick> many = waterfallAgeTicks(history, history.status(), 9);
  EXPECT_EQ(many.front(), (AgeTick{0, 0}));
  EXPECT_EQ(many[1], (AgeTick{20, 2}));
  // Nine labels allow eight steps, so 2 s fits and the last even second covered is 14, at row 140.
  EXPECT_EQ(many.back(), (AgeTick{140, 14}));
  EXPECT_TRUE(waterfallAgeTicks(screen::WaterfallHistory(200), {}, 6).empty());
}

TEST(WaterfallPlace, UnderTheMainWindowElseBesideItAndAlwaysWholeOnScreen) {
  const QRect room(0, 0, 1280, 1024);
  const QSize size(600, 300);
  struct Case {
    QRect main;
    QRect expected;
  };
  const Case cases[] = {
      {QRect(10, 10, 640, 500), QRect(10, 510, 600, 300)},    // room below
      {QRect(10, 10, 640, 900), QRect(650, 10, 600, 300)},    // beside
      {QRect(400, 10, 800, 900), QRect(400, 724, 600, 300)},  // neither: kept on screen
      {QRect(900, 600, 300, 300), QRect(680, 724, 600, 300)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(waterfallPlace(c.main, size, room), c.expected) << c.main.x();
  // A window larger than the screen is shrunk to it and therefore has only one possible position.
  EXPECT_EQ(waterfallPlace(QRect(0, 0, 100, 100), QSize(2000, 2000), room), room);
}

TEST_F(QtViewTest, WaterfallWindowPausesSetsItsLengthAndReportsItsClose) {
  screen::WaterfallHistory history;
  int closed = 0;
  int length = 0;
  WaterfallWindow::Links links;
  links.language = [] { return 2; };
  links.closedByOperator = [&] { ++closed; };
  links.historyChanged = [&](int rows) { length = rows; };
  WaterfallWindow window(history, links);
  window.show();
  EXPECT_EQ(window.windowTitle(), "ORV7300 - Wasserfall");

  QPushButton* pause = window.findChild<QPushButton*>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->text(), "Anhalten");
  pause->click();
  EXPECT_TRUE(history.paused());
  EXPECT_EQ(pause->text(), "Fortsetzen");
  // A paused history refuses rows, and add tells the caller so by returning false.
  EXPECT_FALSE(history.add(Plan(), screen::WaterfallScale{}, RowWithPeakAt(5), 0.0));
  pause->click();
  EXPECT_FALSE(history.paused());

  QSpinBox* rows = window.findChild<QSpinBox*>();
  ASSERT_NE(rows, nullptr);
  rows->setValue(350);
  // Setting the value from code does not emit editingFinished, so the test emits it as the end of
  // typing would.
  emit rows->editingFinished();
  EXPECT_EQ(history.capacity(), 350);
  EXPECT_EQ(length, 350);

  window.close();
  // One close must be reported exactly once.
  EXPECT_EQ(closed, 1);
}

class ImageTest : public QtViewTest {
 protected:
  // Loads the panel and fills in the texts, but leaves the waterfall and the peak list unset, so
  // each test adds only what it needs.
  ImageTest() {
    main = load(MAIN);
    content.panel = main;
    content.graph = MAIN_GRAPH;
    content.settingsLine = "Start 428.92 MHz  Center 433.92 MHz  Stop 438.92 MHz";
    content.readouts = {"Max 436.00 MHz  -30.0 dBm", "Cursor 1 433.92 MHz  -90.0 dBm"};
  }
  int main = 0;
  screen::ImageContent content;
};

bool HasInk(const QImage& image, const QRect& area) {
  // An empty QRect has its bottom above its top, so the loops do not run and the answer is false.
  // A non-empty area must lie inside the image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) > 100) return true;
  return false;
}

TEST_F(ImageTest, TheMaximumMarkerLandsWhereTheGraphPutsItsPoint) {
  std::vector<double> trace(1001, -90.0);
  trace[708] = -30.0;
  ui.PlotY(main, MAIN_GRAPH, trace, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID, 1,
           0xFF0000);
  // A different red from the trace's 0xFF0000, so counting this exact colour finds the marker
  // alone.
  constexpr int kMarker = 0x800000;
  ui.PlotPoint(main, MAIN_GRAPH, 708.0, -30.0, uir::VAL_SOLID_DIAMOND, kMarker);

  ImageLayout layout;
  const QImage image = renderImage(ui, content, &layout);
  // The mean x of all marker pixels gives the marker's centre whatever its size. The mask in the
  // loop drops the alpha byte, which the plot colours do not carry.
  long sum = 0, count = 0;
  for (int y = layout.graph.top(); y <= layout.graph.bottom(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == kMarker) sum += x, ++count;
  ASSERT_GT(count, 0) << "no marker drawn";

  // A real graph widget with the same font and size as the picture's graph area says where the
  // point belongs. Its pixel is relative to the widget, hence the added left edge.
  GraphWidget reference;
  reference.setFont(QApplication::font());
  reference.resize(layout.graph.size());
  reference.setGraph(graphOf(ui, content));
  const double expected = layout.graph.left() + reference.toPixel(708.0, -30.0).x();
  EXPECT_NEAR(double(sum) / count, expected, 1.0);
}

TEST_F(ImageTest, DrawsTheSettingsLineAndReadoutsItIsGivenAndTheWaterfallOnlyWhenOpen) {
  ImageLayout layout;
  QImage image = renderImage(ui, content, &layout);
  EXPECT_TRUE(HasInk(image, layout.settings));
  EXPECT_TRUE(HasInk(image, layout.readouts));
  // Without a history or peaks, their areas must take no room in the layout.
  EXPECT_TRUE(layout.waterfall.isEmpty());
  EXPECT_TRUE(layout.peaks.isEmpty());

  screen::WaterfallHistory history;
  history.add(Plan(), screen::WaterfallScale{}, RowWithPeakAt(50), 0.0);
  content.waterfall = &history;
  content.peaks = {"1 : 436.00 MHz   -30.0 dB"};
  // Clearing the line shows that the ink found there before came from the given text and not from
  // something always drawn.
  content.settingsLine.clear();
  image = renderImage(ui, content, &layout);
  EXPECT_FALSE(HasInk(image, layout.settings));
  EXPECT_FALSE(layout.waterfall.isEmpty());
  EXPECT_TRUE(HasInk(image, layout.peaks));
  EXPECT_EQ(image.height(), layout.size.height());
  // The second picture has both parts, and the waterfall must start below the peak list without
  // overlapping it.
  EXPECT_GT(layout.waterfall.top(), layout.peaks.bottom());
}

}  // namespace
}  // namespace qtview::testing
