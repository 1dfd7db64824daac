// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/graph_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/graph_axes.h"
#include "platform/qt/plot_mapping.h"
#include "platform/qt/plot_painter.h"
#include "platform/qt/rgb.h"

namespace qtview {

namespace {

// Paints a stored graph state and turns mouse input into callbacks. Painting and mouse handling
// both go through mapping(), which derives the plot area and data ranges anew from graph_, the
// rectangle and the font, so a pixel stands for the same data value in both. A press picks a
// cursor into dragging_, moves report it, and the release reports once more and clears it. The
// widget never moves a cursor itself: the drawn position changes only when setGraph() brings a new
// state.
constexpr int kCursorGrabPixels = 8;

// An empty or reversed range is widened to one unit, so 5 to 5 becomes 5 to 6 and divisions by the
// span stay defined. A division count of zero or less falls back to 10.
AxisScale scaleOf(const uir::AxisState& axis) {
  AxisScale scale;
  scale.min = axis.min;
  scale.max = axis.max > axis.min ? axis.max : axis.min + 1.0;
  scale.gain = axis.gain;
  scale.offset = axis.offset;
  scale.decimals = axis.precision;
  scale.labelsVisible = axis.labelsVisible;
  scale.divisions = axis.divisions > 0 ? axis.divisions : 10;
  return scale;
}

}  // namespace

GraphWidget::GraphWidget(QWidget* parent)
    : QWidget(parent), background_(Qt::black), labels_(220, 220, 220) {
  // Qt then skips clearing the background, so paintEvent() has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void GraphWidget::setGraph(const uir::GraphState& graph) {
  graph_ = graph;
  update();
}

void GraphWidget::setColours(int background, int labels) {
  background_ = toQColor(background);
  labels_ = toQColor(labels);
  update();
}

AxesStyle GraphWidget::axesStyle() const {
  return AxesStyle{true, QString::fromStdString(graph_.y.name), labels_,
                   QString::fromStdString(graph_.x.name)};
}

PlotMapping GraphWidget::mapping(const QRect& rect, const QFontMetrics& fm) const {
  const AxisScale x = scaleOf(graph_.x);
  const AxisScale y = scaleOf(graph_.y);
  const QRect area = plotAreaFor(rect, x, y, axesStyle(), fm);
  return PlotMapping(QRectF(area), x.min, x.max, y.min, y.max);
}

// Intersects the widget with its parent's rectangle, moved into the widget's coordinates: a graph
// 300 pixels wide at x = -10 in a parent of 280 shows its columns 10 to 289.
QRect GraphWidget::shownRect() const {
  const QWidget* parent = parentWidget();
  if (!parent || isWindow()) return rect();
  // The panel lets the graph's frame run past the window's edges.
  return rect() & QRect(mapFromParent(QPoint(0, 0)), parent->size());
}

QPointF GraphWidget::toPixel(double x, double y) const {
  return mapping(shownRect(), fontMetrics()).point(x, y);
}

void GraphWidget::paintGraph(QPainter& p, const QRect& rect) {
  p.setFont(font());
  p.fillRect(rect, background_);
  const PlotMapping map = mapping(rect, p.fontMetrics());
  const QRect area = map.area().toRect();
  paintAxes(p, area, scaleOf(graph_.x), scaleOf(graph_.y), axesStyle());
  p.save();
  // Leaves out the left and top pixel lines, where the frame was just drawn, so traces do not
  // paint over it.
  p.setClipRect(area.adjusted(1, 1, 0, 0));
  paintPlots(p, map);
  paintCursors(p, map);
  p.restore();
}

void GraphWidget::paintPlots(QPainter& p, const PlotMapping& map) {
  for (const uir::Plot& plot : graph_.plots) {
    const QColor colour = toQColor(plot.color);
    switch (plot.kind) {
      case uir::Plot::Kind::Y:
        if (plot.y) paintTrace(p, map, *plot.y, plot.plotStyle, plot.pointStyle, colour, scratch_);
        break;
      case uir::Plot::Kind::Point:
        paintStandoutMarker(p, map.point(plot.x1, plot.y1), plot.pointStyle, colour);
        break;
      case uir::Plot::Kind::Line:
        paintSegment(p, map, QPointF(plot.x1, plot.y1), QPointF(plot.x2, plot.y2), colour);
        break;
    }
  }
}

void GraphWidget::paintCursors(QPainter& p, const PlotMapping& map) {
  const QRectF& area = map.area();
  for (const uir::GraphCursor& cursor : graph_.cursors) {
    const QColor colour = toQColor(cursor.color);
    const QPointF at = map.point(cursor.x, cursor.y);
    p.setPen(QPen(colour, 0.0, Qt::DotLine));
    p.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
    p.drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
    paintStandoutMarker(p, at, cursor.pointStyle, colour);
  }
}

void GraphWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  paintGraph(p, shownRect());
}

// Compares horizontal distance only and returns a 1-based number, or 0 when no cursor is within
// reach. At equal distance the later cursor wins: with cursors at 100 and 106, a press at 103
// picks the second.
int GraphWidget::cursorNear(const PlotMapping& map, QPoint at) const {
  int best = 0;
  double bestDistance = kCursorGrabPixels;
  for (size_t k = 0; k < graph_.cursors.size(); ++k) {
    const double distance = std::abs(map.px(graph_.cursors[k].x) - at.x());
    if (distance <= bestDistance) {
      best = int(k) + 1;
      bestDistance = distance;
    }
  }
  return best;
}

void GraphWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    if (onRightClick) onRightClick(at);
    return;
  }
  if (event->button() != Qt::LeftButton || graph_.cursors.empty()) return;
  const PlotMapping map = mapping(shownRect(), fontMetrics());
  if (!map.area().contains(QPointF(at))) return;
  // A press away from every cursor brings the active one there, as on the instrument.
  dragging_ = cursorNear(map, at);
  if (dragging_ == 0) dragging_ = graph_.activeCursor;
  // The press itself is reported, so a plain click already sends a position without any drag.
  reportDrag(at, false);
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ != 0) reportDrag(event->position().toPoint(), false);
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragging_ == 0) return;
  reportDrag(event->position().toPoint(), true);
  // Cleared after the report, which still reads dragging_ for the cursor number.
  dragging_ = 0;
}

void GraphWidget::reportDrag(QPoint at, bool released) {
  const PlotMapping map = mapping(shownRect(), fontMetrics());
  const QRectF& area = map.area();
  // A drag beyond the plot area is held at its edge, so the reported values stay within the axis
  // ranges.
  const double px = std::clamp(double(at.x()), area.left(), area.right());
  const double py = std::clamp(double(at.y()), area.top(), area.bottom());
  if (onCursorMoved) onCursorMoved(dragging_, map.dataX(px), map.dataY(py), released);
}

}  // namespace qtview
