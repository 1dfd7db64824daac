// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/graph_axes.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qtview {

namespace {

// Computes and paints the frame, grid, ticks and labels of a graph. plotAreaFor() takes the room
// for the texts off the widget's rectangle; paintAxes() then draws around the area that is left
// and gets its labels from layoutAxesTexts(). The functions keep no state and agree through the
// shared gap constants and the font metrics, so the painter must carry the same font that was used
// to compute the area.
constexpr int kTickLength = 4;
constexpr int kGap = 3;
const QColor kFrameColour(160, 160, 160);
const QColor kGridColour(70, 70, 70);

// Looks for the fewest decimals, up to six, that show the tick step exactly, in label units after
// the gain. A range of 0 to 25 in 10 divisions has step 2.5 and gets one decimal. The tolerance
// absorbs binary rounding in steps such as 0.1.
int autoDecimals(const AxisScale& axis) {
  const double step = std::abs(axis.gain * (axis.max - axis.min) / std::max(axis.divisions, 1));
  if (step <= 0.0 || !std::isfinite(step)) return 0;
  int decimals = 0;
  while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                  std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  return decimals;
}

double tickValue(const AxisScale& axis, int i) {
  return axis.min + (axis.max - axis.min) * i / std::max(axis.divisions, 1);
}

int widestLabel(const AxisScale& axis, const QFontMetrics& fm) {
  int widest = 0;
  for (int i = 0; i <= axis.divisions; ++i)
    widest = std::max(widest, fm.horizontalAdvance(tickLabel(axis, tickValue(axis, i))));
  return widest;
}

// Every how many divisions a label fits: a divisor of the divisions so that
// the labels stay on round ticks; beyond the whole axis, only the first.
int labelStride(int divisions, double pixelsPerDivision, int needed) {
  // With 10 divisions of 30 pixels and 70 needed, 1 and 2 are too narrow and 5 is taken, which
  // labels ticks 0, 5 and 10.
  for (int k = 1; k <= divisions; ++k)
    if (divisions % k == 0 && k * pixelsPerDivision >= needed) return k;
  // One past the last tick, so the caller's loop places the label at i = 0 and stops.
  return divisions + 1;
}

bool showsXName(const AxisScale& x, const AxesStyle& style) {
  return x.labelsVisible && !style.xName.isEmpty();
}

}  // namespace

QString tickLabel(const AxisScale& axis, double value) {
  const int decimals = axis.decimals >= 0 ? axis.decimals : autoDecimals(axis);
  const double shown = axis.offset + axis.gain * value;
  // Avoid "-0" on the zero tick.
  return QString::number(std::abs(shown) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : shown, 'f',
                         decimals);
}

QRect plotAreaFor(const QRect& widget, const AxisScale& x, const AxisScale& y,
                  const AxesStyle& style, const QFontMetrics& fm) {
  int left = kGap + kTickLength;
  if (y.labelsVisible) left += widestLabel(y, fm) + kGap;
  if (!style.yName.isEmpty()) left += fm.height() + kGap;
  // The top y label is centred on the upper edge of the area and the last x label on the right
  // edge, so half of each sticks out and needs room.
  const int top = fm.height() / 2 + kGap;
  int bottom = kGap + kTickLength;
  if (x.labelsVisible) bottom += fm.height();
  if (showsXName(x, style)) bottom += fm.height();
  const int right = x.labelsVisible ? fm.horizontalAdvance(tickLabel(x, x.max)) / 2 + kGap : kGap;
  return widget.adjusted(left, top, -right, -bottom);
}

AxesTexts layoutAxesTexts(const QRect& area, const AxisScale& x, const AxisScale& y,
                          const AxesStyle& style, const QFontMetrics& fm) {
  AxesTexts texts;
  const int nx = std::max(x.divisions, 1);
  const int ny = std::max(y.divisions, 1);
  const int labelTop = area.bottom() + kTickLength + 1;
  if (x.labelsVisible) {
    const int stride = labelStride(nx, double(area.width()) / nx, widestLabel(x, fm) + 2 * kGap);
    for (int i = 0; i <= nx; i += stride) {
      const QString text = tickLabel(x, tickValue(x, i));
      // Same integer formula as the ticks and grid in paintAxes(), so labels stay centred on their
      // lines; change them together.
      const int px = area.left() + area.width() * i / nx;
      const int w = fm.horizontalAdvance(text);
      texts.x.push_back({QRect(px - w / 2, labelTop, w, fm.height()), text});
    }
  }
  if (y.labelsVisible) {
    const int stride = labelStride(ny, double(area.height()) / ny, fm.height());
    for (int i = 0; i <= ny; i += stride) {
      const QString text = tickLabel(y, tickValue(y, i));
      const int py = area.bottom() - area.height() * i / ny;
      const int w = fm.horizontalAdvance(text);
      texts.y.push_back(
          {QRect(area.left() - kTickLength - kGap - w, py - fm.height() / 2, w, fm.height()),
           text});
    }
  }
  if (showsXName(x, style)) {
    const int w = fm.horizontalAdvance(style.xName);
    texts.xName = {QRect(area.center().x() - w / 2, labelTop + fm.height(), w, fm.height()),
                   style.xName};
  }
  return texts;
}

void paintAxes(QPainter& p, const QRect& area, const AxisScale& x, const AxisScale& y,
               const AxesStyle& style) {
  const QFontMetrics fm = p.fontMetrics();
  const int nx = std::max(x.divisions, 1);
  const int ny = std::max(y.divisions, 1);
  if (style.grid) {
    p.setPen(QPen(kGridColour, 0, Qt::DotLine));
    // The outermost lines are left to the frame.
    for (int i = 1; i < nx; ++i) {
      const int px = area.left() + area.width() * i / nx;
      p.drawLine(px, area.top(), px, area.bottom());
    }
    for (int i = 1; i < ny; ++i) {
      const int py = area.bottom() - area.height() * i / ny;
      p.drawLine(area.left(), py, area.right(), py);
    }
  }
  p.setPen(kFrameColour);
  p.drawRect(area);
  for (int i = 0; i <= nx; ++i) {
    const int px = area.left() + area.width() * i / nx;
    p.drawLine(px, area.bottom(), px, area.bottom() + kTickLength);
  }
  for (int i = 0; i <= ny; ++i) {
    const int py = area.bottom() - area.height() * i / ny;
    p.drawLine(area.left() - kTickLength, py, area.left(), py);
  }
  p.setPen(style.labels);
  const AxesTexts texts = layoutAxesTexts(area, x, y, style, fm);
  for (const auto* row : {&texts.x, &texts.y})
    for (const AxisText& t : *row) p.drawText(t.box, Qt::AlignCenter, t.text);
  if (!texts.xName.text.isEmpty()) p.drawText(texts.xName.box, Qt::AlignCenter, texts.xName.text);
  if (!style.yName.isEmpty()) {
    p.save();
    // After the turn the text runs upwards, so it starts half its length below the centre; the
    // ascent puts the baseline inside the room plotAreaFor() kept at the left.
    p.translate(kGap + fm.ascent(), area.center().y() + fm.horizontalAdvance(style.yName) / 2);
    p.rotate(-90);
    p.drawText(0, 0, style.yName);
    p.restore();
  }
}

}  // namespace qtview
