// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/plot_painter.h"

#include <QPainter>
#include <algorithm>

#include "platform/qt/trace_reduction.h"
#include "platform/uir/attributes.h"

namespace qtview {

namespace {

// Draws traces, point markers and line segments with a QPainter, using a PlotMapping to turn data
// into pixels. paintTrace has the samples reduced to runs of pixel points, draws each run in the
// plot style, then puts markers on top through paintMarker. paintStandoutMarker calls paintMarker
// twice to get a contrasting ring. These functions change the painter's pen and brush and do not
// restore them, so a caller that relies on its own must set them again.
constexpr double kMarkerRadius = 4.0;

// Holds each height until the next x and then jumps: (0,5), (10,8) becomes (0,5), (10,5), (10,8).
// A run of n points gives 2n - 1, and an empty run stays empty.
QPolygonF stepped(const QPolygonF& run) {
  QPolygonF out;
  out.reserve(run.size() * 2);
  for (qsizetype i = 0; i < run.size(); ++i) {
    if (i > 0) out.append(QPointF(run[i].x(), run[i - 1].y()));
    out.append(run[i]);
  }
  return out;
}

void paintDiamond(QPainter& p, QPointF at, double r) {
  const QPointF diamond[4] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                              at + QPointF(-r, 0)};
  p.drawConvexPolygon(diamond, 4);
}

// Here r is the reach along each axis, so diagonal arms are about 1.41 times longer than upright
// ones. Callers pass r - 1 for them: 3 gives an arm of about 4.2, close to the upright 4.
void paintCross(QPainter& p, QPointF at, double r, bool diagonal) {
  if (diagonal) {
    p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
    p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
  } else {
    p.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
    p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
  }
}

// Weighs the channels by how bright they look: pure green gives about 150 and gets a black
// outline, pure blue about 29 and gets a white one.
QColor contrastingOutline(const QColor& colour) {
  const double luminance = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
  return luminance < 128.0 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace

void paintMarker(QPainter& p, QPointF at, int pointStyle, const QColor& colour,
                 double penWidth) {
  const double r = kMarkerRadius;
  // Spans 3 pixels to each side of the point, one less than the diamond's reach of 4.
  const QRectF box(at.x() - r + 1, at.y() - r + 1, 2 * r - 2, 2 * r - 2);
  p.setPen(QPen(colour, penWidth));
  p.setBrush(Qt::NoBrush);
  switch (pointStyle) {
    case uir::VAL_NO_POINT:
      return;
    case uir::VAL_SOLID_SQUARE:
      // The solid styles set the brush and fall through to the outline shape, so each shape is
      // drawn in one place.
      p.setBrush(colour);
      [[fallthrough]];
    case uir::VAL_EMPTY_SQUARE:
      p.drawRect(box);
      break;
    case uir::VAL_SOLID_DIAMOND:
      p.setBrush(colour);
      [[fallthrough]];
    case uir::VAL_EMPTY_DIAMOND:
      paintDiamond(p, at, r);
      break;
    case uir::VAL_SOLID_CIRCLE:
      p.setBrush(colour);
      [[fallthrough]];
    case uir::VAL_EMPTY_CIRCLE:
      p.drawEllipse(at, r - 1, r - 1);
      break;
    case uir::VAL_ASTERISK:
      paintCross(p, at, r, false);
      paintCross(p, at, r - 1, true);
      break;
    case uir::VAL_CROSS:
      paintCross(p, at, r, false);
      break;
    case uir::VAL_BOLD_X:
      // At least 2 wide, which still leaves a ring when paintStandoutMarker has drawn it 3 wide
      // beforehand.
      p.setPen(QPen(colour, std::max(2.0, penWidth)));
      paintCross(p, at, r - 1, true);
      break;
    case uir::VAL_SMALL_DOT:
      // Without a pen the dot is exactly the 3 by 3 square; a given width keeps the pen, which
      // widens the square into the ring.
      if (penWidth == 0.0) p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRect(QRectF(at.x() - 1.0, at.y() - 1.0, 3.0, 3.0));
      break;
    default:  // VAL_SIMPLE_DOT and anything unknown: one pixel
      p.drawPoint(at);
      break;
  }
  // Clears the fill of the solid styles so that later shapes are not filled by it.
  p.setBrush(Qt::NoBrush);
}

void paintStandoutMarker(QPainter& p, QPointF at, int pointStyle, const QColor& colour) {
  // The same shape drawn with a wide pen first leaves a ring around it.
  paintMarker(p, at, pointStyle, contrastingOutline(colour), 3.0);
  paintMarker(p, at, pointStyle, colour);
}

void paintTrace(QPainter& p, const PlotMapping& map, std::span<const double> ys, int plotStyle,
                int pointStyle, const QColor& colour, QList<QPolygonF>& scratch) {
  // The runs come back in pixel coordinates and are drawn as they are. Each is drawn on its own,
  // so no line joins one run to the next.
  reduceTrace(ys, map, scratch);
  const bool fat = plotStyle == uir::VAL_FAT_LINE || plotStyle == uir::VAL_FAT_STEP;
  p.setPen(QPen(colour, fat ? 2.0 : 0.0));
  p.setBrush(Qt::NoBrush);
  for (const QPolygonF& run : scratch) {
    switch (plotStyle) {
      case uir::VAL_THIN_STEP:
      case uir::VAL_FAT_STEP:
        p.drawPolyline(stepped(run));
        break;
      case uir::VAL_SCATTER:
        p.drawPoints(run);
        break;
      case uir::VAL_VERTICAL_BAR: {
        // Bars stand on the lower edge of the plot area, not on the data value 0.
        const double base = map.area().bottom();
        for (const QPointF& pt : run) p.drawLine(QPointF(pt.x(), base), pt);
        break;
      }
      default:  // thin, fat and connected-point lines
        p.drawPolyline(run);
        break;
    }
  }
  // Connected points without a point style still need visible points, so they get the small dot.
  const int marker = plotStyle == uir::VAL_CONNECTED_POINTS && pointStyle == uir::VAL_NO_POINT
                         ? int(uir::VAL_SMALL_DOT)
                         : pointStyle;
  if (marker == uir::VAL_NO_POINT) return;
  // A second pass after all the lines, so no line covers a marker. The markers sit on the reduced
  // points, not on each sample of ys.
  for (const QPolygonF& run : scratch)
    for (const QPointF& pt : run) paintMarker(p, pt, marker, colour);
}

void paintSegment(QPainter& p, const PlotMapping& map, QPointF from, QPointF to,
                  const QColor& colour) {
  p.setPen(QPen(colour, 0.0));
  // Only keeps far-off ends within what the rasteriser handles; the clip does the rest.
  const QRectF limits = map.area().adjusted(-1e5, -1e5, 1e5, 1e5);
  // Clamps x and y separately, in pixels: in an area from 0 to 500, an end at x = 2000000 is drawn
  // at 100500.
  auto clampToArea = [&](QPointF d) {
    return QPointF(std::clamp(map.px(d.x()), limits.left(), limits.right()),
                   std::clamp(map.py(d.y()), limits.top(), limits.bottom()));
  };
  p.drawLine(clampToArea(from), clampToArea(to));
}

}  // namespace qtview
