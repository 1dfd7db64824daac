// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QFontMetrics;

namespace qtview {

// One axis as drawn: data range, and how tick values turn into labels.
struct AxisScale {
  double min = 0.0;
  double max = 1.0;
  double gain = 1.0;  // label = offset + gain * data value
  double offset = 0.0;
  int decimals = -1;  // -1: as few as the tick step needs
  bool labelsVisible = true;
  int divisions = 10;
};

struct AxesStyle {
  bool grid = true;
  QString yName;
  QColor labels{220, 220, 220};
  QString xName;  // under the x tick labels, and only where those are shown
};

// A text of the axes and the box it is drawn in.
struct AxisText {
  QRect box;
  QString text;
};

// Every text around `area`: as many tick labels as the space allows without
// overprinting (every division, every second, fifth, ..., the ends), and
// the x-axis name.
struct AxesTexts {
  std::vector<AxisText> x;
  std::vector<AxisText> y;
  AxisText xName;  // empty box when not shown
};

AxesTexts layoutAxesTexts(const QRect& area, const AxisScale& x, const AxisScale& y,
                          const AxesStyle& style, const QFontMetrics& fm);

// Plot area left once the axis labels and the y-axis name have their room.
QRect plotAreaFor(const QRect& widget, const AxisScale& x, const AxisScale& y,
                  const AxesStyle& style, const QFontMetrics& fm);

// Frame, grid, ticks, tick labels and the y-axis name around `area`.
void paintAxes(QPainter& p, const QRect& area, const AxisScale& x, const AxisScale& y,
               const AxesStyle& style);

QString tickLabel(const AxisScale& axis, double value);

}  // namespace qtview
