#pragma once

#include <QColor>
#include <QRect>
#include <QString>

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
};

// Plot area left once the axis labels and the y-axis name have their room.
QRect plotAreaFor(const QRect& widget, const AxisScale& x, const AxisScale& y,
                  const AxesStyle& style, const QFontMetrics& fm);

// Frame, grid, ticks, tick labels and the y-axis name around `area`.
void paintAxes(QPainter& p, const QRect& area, const AxisScale& x, const AxisScale& y,
               const AxesStyle& style);

QString tickLabel(const AxisScale& axis, double value);

}  // namespace qtview
