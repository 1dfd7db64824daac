// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPolygonF>
#include <QWidget>
#include <functional>

#include "platform/uir/model.h"

class QPainter;

namespace qtview {

class PlotMapping;
struct AxesStyle;

// The spectrum graph: paints a graph as the run-time model holds it and turns
// the operator's mouse into cursor drags and right clicks.
class GraphWidget : public QWidget {
 public:
  explicit GraphWidget(QWidget* parent = nullptr);

  void setGraph(const uir::GraphState& graph);
  void setColours(int background, int labels);

  // Paints the whole graph into `p` over `rect`; paintEvent uses it and so
  // does the benchmark.
  void paintGraph(QPainter& p, const QRect& rect);

  // The part of the widget inside its panel, where the axes and labels go.
  QRect shownRect() const;
  // Where data point (x, y) lies in widget coordinates.
  QPointF toPixel(double x, double y) const;

  // Cursor `cursor` (1-based) dragged to data coordinates (x, y); `released`
  // on the last call of a drag.
  std::function<void(int cursor, double x, double y, bool released)> onCursorMoved;
  // Right click at widget coordinates.
  std::function<void(QPoint at)> onRightClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PlotMapping mapping(const QRect& rect, const QFontMetrics& fm) const;
  AxesStyle axesStyle() const;
  int cursorNear(const PlotMapping& map, QPoint at) const;
  void paintPlots(QPainter& p, const PlotMapping& map);
  void paintCursors(QPainter& p, const PlotMapping& map);
  void reportDrag(QPoint at, bool released);

  uir::GraphState graph_;
  QColor background_;
  QColor labels_;
  int dragging_ = 0;  // cursor being dragged, 0 none
  QList<QPolygonF> scratch_;
};

}  // namespace qtview
