// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <span>

#include "platform/qt/plot_mapping.h"

class QPainter;

namespace qtview {

// `pointStyle` is one of the run-time's point styles (uir::PointStyle);
// `penWidth` 0 draws the finest lines.
void paintMarker(QPainter& p, QPointF at, int pointStyle, const QColor& colour,
                 double penWidth = 0.0);

// A marker drawn over a trace: ringed in black or white, whichever differs
// more from its own colour, so that it stands out from the trace it marks.
void paintStandoutMarker(QPainter& p, QPointF at, int pointStyle, const QColor& colour);

// Draws a plot of `ys` against their indices. `scratch` keeps its capacity
// between calls so that steady redraws do not allocate.
// `plotStyle` is one of the run-time's plot styles (uir::PlotStyle).
void paintTrace(QPainter& p, const PlotMapping& map, std::span<const double> ys, int plotStyle,
                int pointStyle, const QColor& colour, QList<QPolygonF>& scratch);

void paintSegment(QPainter& p, const PlotMapping& map, QPointF from, QPointF to,
                  const QColor& colour);

}  // namespace qtview
