#include "platform/qt/plot_painter.h"

#include <QPainter>
#include <algorithm>

#include "platform/qt/trace_reduction.h"

namespace qtview {

namespace {

constexpr double kMarkerRadius = 4.0;

QPolygonF stepped(const QPolygonF& run) {
  QPolygonF out;
  out.reserve(run.size() * 2);
  for (qsizetype i = 0; i < run.size(); ++i) {
    if (i > 0) out.append(QPointF(run[i].x(), run[i - 1].y()));
    out.append(run[i]);
  }
  return out;
}

}  // namespace

void paintMarker(QPainter& p, QPointF at, MarkerShape shape, const QColor& colour) {
  const double r = kMarkerRadius;
  switch (shape) {
    case MarkerShape::None:
      return;
    case MarkerShape::SolidDiamond: {
      const QPointF diamond[4] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                  at + QPointF(-r, 0)};
      p.setPen(colour);
      p.setBrush(colour);
      p.drawConvexPolygon(diamond, 4);
      break;
    }
    case MarkerShape::SmallDot:
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRect(QRectF(at.x() - 1.0, at.y() - 1.0, 3.0, 3.0));
      break;
    case MarkerShape::EmptySquare:
    case MarkerShape::SolidSquare:
      p.setPen(colour);
      p.setBrush(shape == MarkerShape::SolidSquare ? QBrush(colour) : Qt::NoBrush);
      p.drawRect(QRectF(at.x() - r + 1, at.y() - r + 1, 2 * r - 2, 2 * r - 2));
      break;
    case MarkerShape::Cross:
      p.setPen(colour);
      p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
      p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
      break;
    case MarkerShape::EmptyCircle:
      p.setPen(colour);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(at, r - 1, r - 1);
      break;
  }
  p.setBrush(Qt::NoBrush);
}

void paintTrace(QPainter& p, const PlotMapping& map, std::span<const double> ys, TraceShape shape,
                MarkerShape marker, const QColor& colour, QList<QPolygonF>& scratch) {
  reduceTrace(ys, map, scratch);
  const bool fat = shape == TraceShape::FatLine || shape == TraceShape::FatStep;
  p.setPen(QPen(colour, fat ? 2.0 : 0.0));
  p.setBrush(Qt::NoBrush);
  for (const QPolygonF& run : scratch) {
    switch (shape) {
      case TraceShape::ThinLine:
      case TraceShape::FatLine:
      case TraceShape::ConnectedPoints:
        p.drawPolyline(run);
        break;
      case TraceShape::ThinStep:
      case TraceShape::FatStep:
        p.drawPolyline(stepped(run));
        break;
      case TraceShape::Scatter:
        p.drawPoints(run);
        break;
      case TraceShape::VerticalBar: {
        const double base = map.area().bottom();
        for (const QPointF& pt : run) p.drawLine(QPointF(pt.x(), base), pt);
        break;
      }
    }
  }
  const MarkerShape pointMarker =
      shape == TraceShape::ConnectedPoints && marker == MarkerShape::None ? MarkerShape::SmallDot
                                                                          : marker;
  if (pointMarker == MarkerShape::None) return;
  for (const QPolygonF& run : scratch)
    for (const QPointF& pt : run) paintMarker(p, pt, pointMarker, colour);
}

void paintSegment(QPainter& p, const PlotMapping& map, QPointF from, QPointF to,
                  const QColor& colour) {
  p.setPen(QPen(colour, 0.0));
  // Only keeps far-off ends within what the rasteriser handles; the clip does the rest.
  const QRectF limits = map.area().adjusted(-1e5, -1e5, 1e5, 1e5);
  auto clampToArea = [&](QPointF d) {
    return QPointF(std::clamp(map.px(d.x()), limits.left(), limits.right()),
                   std::clamp(map.py(d.y()), limits.top(), limits.bottom()));
  };
  p.drawLine(clampToArea(from), clampToArea(to));
}

}  // namespace qtview
