// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/waterfall_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/plot_mapping.h"

namespace qtview {

// Shows the waterfall and tells what lies under the mouse. refresh brings the raster up to date
// with the history and requests a repaint if the picture changed; paintEvent then draws from that
// raster. The mouse readout takes plan, scale and row count from the raster's status as well, so
// its units and positions follow the picture on screen. The history is held by reference and must
// outlive the widget.
WaterfallCanvas::WaterfallCanvas(const screen::WaterfallHistory& history, QWidget* parent)
    : QWidget(parent), history_(history) {
  // paintWaterfall fills the whole rectangle first, so Qt need not clear it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setMinimumSize(200, 120);
}

int WaterfallCanvas::refresh() {
  // A copy is needed, because update overwrites the status inside the raster.
  const screen::WaterfallHistory::Status before = raster_.status();
  const QRect rows = waterfallRowsArea(rect(), history_.status().plan, fontMetrics());
  // The painter insets the rows by one pixel at the left, so one column fewer gives one column per
  // pixel.
  const int coloured = raster_.update(history_, std::max(rows.width() - 1, 1));
  const screen::WaterfallHistory::Status& now = raster_.status();
  // A clear or a new plan can leave nothing to colour, yet the old picture must still go.
  if (coloured > 0 || now.generation != before.generation || !(now.scale == before.scale) ||
      !(now.plan == before.plan)) {
    update();
  }
  return coloured;
}

void WaterfallCanvas::setLook(const WaterfallLook& look) {
  if (look.message == look_.message && look.timeAxis == look_.timeAxis) return;
  look_ = look;
  update();
}

void WaterfallCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintWaterfall(p, rect(), raster_, history_, look_);
}

QString WaterfallCanvas::readoutAt(QPoint at) {
  const screen::WaterfallHistory::Status& s = raster_.status();
  const QRect rows = waterfallRowsArea(rect(), s.plan, fontMetrics());
  if (!rows.contains(at) || s.rows == 0 || s.capacity == 0 || s.plan.points == 0) return {};
  // The area's height stands for the full capacity, not the rows held: with 200 slots over 400
  // pixels, 100 pixels down is row 50.
  const int age = static_cast<int>((at.y() - rows.top()) * double(s.capacity) / rows.height());
  const double stamp = history_.copyRow(age, row_);
  if (stamp < 0.0 || row_.size() != s.plan.points) return {};
  const AxisScale x = waterfallXScale(s.plan);
  const PlotMapping map(QRectF(rows), x.min, x.max, 0.0, 1.0);
  const auto index = static_cast<std::size_t>(
      std::clamp(std::lround(map.dataX(at.x())), 0L, static_cast<long>(s.plan.points) - 1));
  // Rows are stored without the unit offset, so it is added here; the raster takes it off the
  // scale's bottom instead.
  const double level = row_[index] + s.scale.unitOffset;
  const double where = x.offset + x.gain * static_cast<double>(index);
  const QString place = s.plan.span == 0 ? QString::number(where, 'f', 1) + " ms"
                                         : QString::number(where, 'f', 3) + " MHz";
  return place + "   " + QString::number(level, 'f', 1) + " " +
         QString::fromStdString(s.scale.unit) + "   " +
         QString::number(-(s.newestSeconds - stamp), 'f', 1) + " s";
}

void WaterfallCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (onReadout) onReadout(readoutAt(event->position().toPoint()));
}

void WaterfallCanvas::leaveEvent(QEvent*) {
  if (onReadout) onReadout(QString());
}

}  // namespace qtview
