#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <span>

#include "platform/qt/plot_mapping.h"

class QPainter;

namespace qtview {

// How a plot of values joins its points; the trace-style ring offers these.
enum class TraceShape {
  ThinLine,
  FatLine,
  ConnectedPoints,
  Scatter,
  VerticalBar,
  ThinStep,
  FatStep
};

enum class MarkerShape {
  None,
  SolidDiamond,
  SmallDot,
  EmptySquare,
  SolidSquare,
  Cross,
  EmptyCircle
};

void paintMarker(QPainter& p, QPointF at, MarkerShape shape, const QColor& colour);

// Draws a plot of `ys` against their indices. `scratch` keeps its capacity
// between calls so that steady redraws do not allocate.
void paintTrace(QPainter& p, const PlotMapping& map, std::span<const double> ys, TraceShape shape,
                MarkerShape marker, const QColor& colour, QList<QPolygonF>& scratch);

void paintSegment(QPainter& p, const PlotMapping& map, QPointF from, QPointF to,
                  const QColor& colour);

}  // namespace qtview
