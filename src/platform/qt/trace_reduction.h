// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <span>

#include "platform/qt/plot_mapping.h"

namespace qtview {

// Turns a trace plotted against its indices into the polyline actually drawn.
// With more points than pixel columns, each column keeps only its first, lowest,
// highest and last point in index order: the drawn line is the same as the full
// one at pixel resolution while the painter sees a few points per column.
// Non-finite levels break the line; out-of-range ones are clamped just outside
// the plot area so they still draw as edges without overflowing the rasteriser.
// Each element of `out` is one unbroken run.
void reduceTrace(std::span<const double> ys, const PlotMapping& map, QList<QPolygonF>& out);

}  // namespace qtview
