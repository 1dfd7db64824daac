// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/image_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/graph_widget.h"
#include "platform/qt/waterfall_painter.h"
#include "platform/uir/runtime.h"
#include "texts/view_texts.h"

namespace qtview {

namespace {

// Renders a settings line, a graph, readouts and, when present, a peak table and a waterfall into
// one QImage of fixed width. renderImage ties the steps together: layoutImage measures the texts
// and stacks the rectangles, graphOf copies the graph out of the run-time, and paintImage draws
// into those rectangles. Layout and painting must be given the same content and the same font,
// because the text heights are measured before anything is drawn.
constexpr int kWidth = 1100;
constexpr int kGraphHeight = 520;
constexpr int kWaterfallHeight = 320;
constexpr int kMargin = 8;
constexpr int kPeakColumns = 2;
const QColor kBackground(Qt::black);
const QColor kText(220, 220, 220);

QString fromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The 10000 is only a generous height bound for the measurement; the wrap width, 1100 - 2 * 8 =
// 1084, must match the width of the rectangles the text is later drawn in.
int wrappedHeight(const QFontMetrics& fm, const QString& text) {
  return fm.boundingRect(QRect(0, 0, kWidth - 2 * kMargin, 10000), Qt::TextWordWrap, text).height();
}

// Rounds up, so an odd last peak still gets a row: 5 peaks in 2 columns give (5 + 1) / 2 = 3 rows,
// and no peaks give 0.
int peakRows(const screen::ImageContent& c) {
  return (static_cast<int>(c.peaks.size()) + kPeakColumns - 1) / kPeakColumns;
}

}  // namespace

// Used both to measure and to draw the readouts, so the height reserved fits the text painted.
QString readoutText(const screen::ImageContent& content) {
  QStringList parts;
  for (const std::string& r : content.readouts) parts << fromUtf8(r);
  return parts.join("    ");
}

ImageLayout layoutImage(const screen::ImageContent& c, const QFontMetrics& fm) {
  ImageLayout l;
  int y = kMargin;
  const int inner = kWidth - 2 * kMargin;
  l.settings = QRect(kMargin, y, inner, wrappedHeight(fm, fromUtf8(c.settingsLine)));
  // QRect::bottom() is top + height - 1, hence the + 1: a settings box at y 8 and 16 high has its
  // bottom at 23, and the next part starts at 32.
  y = l.settings.bottom() + 1 + kMargin;
  // Beside a waterfall the graph leaves room for its legend, so both plot
  // areas span the same columns.
  const int legend = c.waterfall != nullptr ? waterfallLegendWidth(fm) : 0;
  l.graph = QRect(0, y, kWidth - legend, kGraphHeight);
  y = l.graph.bottom() + 1 + kMargin;
  l.readouts = QRect(kMargin, y, inner, wrappedHeight(fm, readoutText(c)));
  y = l.readouts.bottom() + 1 + kMargin;
  if (!c.peaks.empty()) {
    l.peaks = QRect(kMargin, y, inner, peakRows(c) * fm.lineSpacing());
    y = l.peaks.bottom() + 1 + kMargin;
  }
  if (c.waterfall != nullptr) {
    l.waterfall = QRect(0, y, kWidth, kWaterfallHeight);
    y = l.waterfall.bottom() + 1 + kMargin;
  }
  l.size = QSize(kWidth, y);
  return l;
}

void paintImage(QPainter& p, const ImageLayout& l, const uir::GraphState& graph,
                const screen::ImageContent& c) {
  // A new QImage holds uninitialised pixels, so the fill has to cover the whole size before
  // anything else is drawn.
  p.fillRect(QRect(QPoint(0, 0), l.size), kBackground);
  p.setPen(kText);
  p.drawText(l.settings, Qt::TextWordWrap, fromUtf8(c.settingsLine));

  GraphWidget painter;
  painter.setFont(p.font());
  painter.setGraph(graph);
  QRect graphRect = l.graph;
  // toPixel depends on the widget's size, so the painter is resized before it is asked where the
  // plot area starts, and again whenever graphRect changes.
  painter.resize(graphRect.size());
  QRect rowsArea;
  if (c.waterfall != nullptr) {
    // The rows go under the graph's plot area, so a column of the one is a
    // frequency of the other; whichever needs the wider left margin sets it.
    rowsArea = waterfallRowsArea(l.waterfall, c.waterfall->status().plan, p.fontMetrics());
    const int need = rowsArea.left() - l.waterfall.left();
    const int have = qRound(painter.toPixel(graph.x.min, graph.y.min).x());
    if (need > have) {
      // Moves the graph right by the missing margin: with need 70 and have 50 its left edge goes
      // in by 20, while its right edge stays where it was.
      graphRect.setLeft(graphRect.left() + need - have);
      painter.resize(graphRect.size());
    }
    // Both edges are read again from the resized graph, so the rows line up with the plot area as
    // it will be drawn.
    rowsArea.setLeft(graphRect.left() + qRound(painter.toPixel(graph.x.min, graph.y.min).x()));
    rowsArea.setRight(graphRect.left() + qRound(painter.toPixel(graph.x.max, graph.y.min).x()));
  }
  p.save();
  painter.paintGraph(p, graphRect);
  p.restore();

  p.setPen(kText);
  p.drawText(l.readouts, Qt::TextWordWrap, readoutText(c));
  const int rows = peakRows(c);
  const int columnWidth = l.peaks.width() / kPeakColumns;
  for (int i = 0; i < static_cast<int>(c.peaks.size()); ++i) {
    // Peaks run down the first column, then the second: with 5 peaks in 3 rows, index 4 lands in
    // column 1, row 1. Without peaks rows is 0, but the loop then never divides by it.
    const QRect cell(l.peaks.left() + (i / rows) * columnWidth,
                     l.peaks.top() + (i % rows) * p.fontMetrics().lineSpacing(), columnWidth,
                     p.fontMetrics().lineSpacing());
    p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
               fromUtf8(c.peaks[static_cast<std::size_t>(i)]));
  }
  if (c.waterfall != nullptr) {
    WaterfallRaster raster;
    // setRight takes an inclusive edge, so width() is one more than the distance between the two
    // plot edges; edges at 60 and 1000 give 940 columns. The lower bound of 1 covers a collapsed
    // area.
    raster.update(*c.waterfall, std::max(rowsArea.width() - 1, 1));
    WaterfallLook look;
    look.rowsArea = rowsArea;
    look.timeAxis = languageText(ui::cascade_age, c.langue);
    look.zeroSpanAxis = languageText(ui::cascade_temps, c.langue);
    paintWaterfall(p, l.waterfall, raster, *c.waterfall, look);
  }
}

// Copies the graph inside Read, so painting works on its own copy afterwards. An unknown panel or
// control yields a default GraphState.
uir::GraphState graphOf(const uir::Runtime& ui, const screen::ImageContent& c) {
  return ui.Read([&](const uir::Model& m) {
    uir::GraphState graph;
    const auto panel = m.panels.find(c.panel);
    if (panel == m.panels.end()) return graph;
    const auto control = panel->second.controls.find(c.graph);
    if (control != panel->second.controls.end()) graph = control->second.graph;
    return graph;
  });
}

QImage renderImage(const uir::Runtime& ui, const screen::ImageContent& content,
                   ImageLayout* layoutOut) {
  const QFont font = QApplication::font();
  const ImageLayout layout = layoutImage(content, QFontMetrics(font));
  QImage image(layout.size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setFont(font);
  paintImage(p, layout, graphOf(ui, content), content);
  // Painting ends before the image is handed back, so no painter is still active on it when it is
  // returned.
  p.end();
  if (layoutOut != nullptr) *layoutOut = layout;
  return image;
}

}  // namespace qtview
