// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>

namespace qtview {

// Linear map between graph data coordinates and widget pixels inside the plot area.
class PlotMapping {
 public:
  // An empty data range gets scale 0 instead of a division by zero. With x from 0 to 1000 over 500
  // pixels, sx_ is 0.5 and x = 200 lies 100 pixels from the left edge.
  PlotMapping(QRectF area, double xMin, double xMax, double yMin, double yMax)
      : area_(area), xMin_(xMin), yMin_(yMin) {
    sx_ = xMax != xMin ? area.width() / (xMax - xMin) : 0.0;
    sy_ = yMax != yMin ? area.height() / (yMax - yMin) : 0.0;
  }

  double px(double x) const { return area_.left() + (x - xMin_) * sx_; }
  // Pixel rows grow downwards, so yMin_ sits at the bottom edge and larger values go up.
  double py(double y) const { return area_.bottom() - (y - yMin_) * sy_; }
  QPointF point(double x, double y) const { return {px(x), py(y)}; }
  // The inverse of px; with scale 0 there is nothing to invert, and the lower end of the range is
  // returned.
  double dataX(double px) const { return sx_ != 0.0 ? xMin_ + (px - area_.left()) / sx_ : xMin_; }
  double dataY(double py) const { return sy_ != 0.0 ? yMin_ + (area_.bottom() - py) / sy_ : yMin_; }
  const QRectF& area() const { return area_; }
  double pixelsPerX() const { return sx_; }

 private:
  QRectF area_;
  double xMin_, yMin_;
  double sx_, sy_;
};

}  // namespace qtview
