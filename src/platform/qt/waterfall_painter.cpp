// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/waterfall_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "texts/langue.h"

namespace qtview {

namespace {

// Works out the waterfall's layout and draws it: rows, axes, age labels, level legend and message.
// paintWaterfall takes the plan and scale from the raster's status and the row ages from the
// history. waterfallRowsArea reserves the margins that the painting code later fills, so axis
// names, scales and font must agree between the two.
constexpr int kLegendBar = 14;
constexpr int kGap = 4;
constexpr int kTimeDivisions = 5;
// Upper limit however tall the rows area is.
constexpr int kMostAgeLabels = 8;
// Steps of the age labels, in seconds: round numbers as a clock reads them.
constexpr std::array<int, 13> kAgeSteps{1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1200, 1800, 3600};
// Length of a zero-span sweep, looked up by the plan's sweepIndex.
constexpr std::array<double, 6> kSweepMs{30, 50, 100, 200, 500, 1000};

// Reserves room for labels like "-999.9" on the age axis.
AxisScale ageScaleForRoom() {
  AxisScale y;
  y.min = -999.9;
  y.max = 0.0;
  y.decimals = 1;
  y.divisions = kTimeDivisions;
  return y;
}

// Decimals that show `v` exactly, up to three.
int decimalsFor(double v) {
  // The tolerance in the loop absorbs binary rounding: 428.92 fails at 0 and 1 decimals and passes
  // at 2. A value that needs more stops at 3.
  int d = 0;
  while (d < 3 && std::abs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) > 1e-6) ++d;
  return d;
}

void paintLegend(QPainter& p, const QRect& rows, const screen::WaterfallScale& scale,
                 const QColor& labels) {
  const QFontMetrics fm = p.fontMetrics();
  const QRect bar(rows.right() + kGap * 2, rows.top(), kLegendBar, rows.height());
  for (int y = 0; y < bar.height(); ++y) {
    // Runs from 1 on the top line to 0 on the bottom one; the max avoids a division by zero for a
    // bar one pixel high.
    const double t = 1.0 - double(y) / std::max(bar.height() - 1, 1);
    p.setPen(QColor::fromRgb(levelColour(t)));
    p.drawLine(bar.left(), bar.top() + y, bar.right(), bar.top() + y);
  }
  p.setPen(labels);
  p.drawRect(bar);
  const QString unit = QString::fromStdString(scale.unit);
  constexpr int kSteps = 4;
  for (int i = 0; i <= kSteps; ++i) {
    // Five labels from top to bottom: a scale of -100 to 0 gives 0, -25, -50, -75 and -100, with
    // the unit on the first only.
    const double level = scale.top - (scale.top - scale.bottom) * i / kSteps;
    const int y = bar.top() + bar.height() * i / kSteps;
    const QString text = QString::number(level, 'f', 0) + (i == 0 ? " " + unit : QString());
    p.drawText(bar.right() + kGap, y + fm.ascent() / 2, text);
  }
}

void paintAges(QPainter& p, const QRect& rows, const screen::WaterfallHistory& history,
               const screen::WaterfallHistory::Status& status, const QColor& labels) {
  const QFontMetrics fm = p.fontMetrics();
  p.setPen(labels);
  const int capacity = std::max(status.capacity, 1);
  // Allows two text heights per label: 300 pixels with a 15 pixel font would take 10, which the
  // cap brings down to 8.
  const int most = std::clamp(rows.height() / (2 * fm.height()), 2, kMostAgeLabels);
  for (const AgeTick& tick : waterfallAgeTicks(history, status, most)) {
    const QString text = QString::number(tick.secondsAgo);
    // Scaled by capacity and not by the rows held, as the raster is, so labels stay beside their
    // rows while the history is still filling.
    const int y = rows.top() + rows.height() * tick.row / capacity;
    p.drawText(rows.left() - 4 - 3 - fm.horizontalAdvance(text), y + fm.ascent() / 2 - 1, text);
  }
}

// The frequency axis is named as on the graph; zero span has its own name.
QString frequencyAxisName(const screen::WaterfallPlan& plan) {
  return plan.span != 0 ? QStringLiteral("MHz") : QString();
}

}  // namespace

std::vector<AgeTick> waterfallAgeTicks(const screen::WaterfallHistory& history,
                                       const screen::WaterfallHistory::Status& status,
                                       int mostLabels) {
  std::vector<AgeTick> ticks;
  const int rows = std::min(status.rows, status.capacity);
  if (rows <= 0) return ticks;
  const auto ageOf = [&](int row) { return status.newestSeconds - history.rowSeconds(row); };
  const double covered = ageOf(rows - 1);
  // The longest step stays in force when no shorter one fits. Otherwise the loop takes the first
  // that does: 14.9 s with six labels gives 5 s, since 14.9 / 2 exceeds five steps.
  int step = kAgeSteps.back();
  for (int s : kAgeSteps)
    if (covered / s <= std::max(mostLabels - 1, 1)) {
      step = s;
      break;
    }
  // The small margin keeps a label whose age comes out a hair below a whole second; the search
  // below uses the same one.
  for (int seconds = 0; seconds <= covered + 1e-9; seconds += step) {
    // The first row at least this old: ages grow with the row number.
    int lo = 0, hi = rows - 1;
    // Binary search. The oldest row is old enough for every second the outer loop reaches, so the
    // search ends on a valid row.
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (ageOf(mid) + 1e-9 >= seconds)
        hi = mid;
      else
        lo = mid + 1;
    }
    ticks.push_back({lo, seconds});
  }
  return ticks;
}

QString languageText(const std::array<std::string_view, 5>& table, int langue) {
  const std::string_view t = ui::text(table, langue);
  // The length is passed on because a string_view need not end in a zero.
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

int waterfallLegendWidth(const QFontMetrics& fm) {
  return kGap + kLegendBar + kGap + fm.horizontalAdvance("-888 dBµV") + kGap;
}

AxisScale waterfallXScale(const screen::WaterfallPlan& plan) {
  AxisScale x;
  x.min = 0.0;
  // The axis counts point indices, so 100 points end at 99. Plans of 0 or 1 point get a width of
  // 1, which also keeps the gain below from dividing by zero.
  x.max = plan.points > 1 ? plan.points - 1.0 : 1.0;
  if (plan.span == 0) {
    // An index beyond the table takes the longest sweep.
    const double ms = kSweepMs[std::min<std::size_t>(plan.sweepIndex, kSweepMs.size() - 1)];
    // Puts the last point at the end of the sweep: 100 ms over 101 points is 1 ms per point.
    x.gain = ms / x.max;
    x.offset = 0.0;
    x.decimals = 0;
  } else {
    // Here pas is the number of points per MHz: 10 puts them 0.1 MHz apart. Zero falls back to 1
    // MHz per point.
    x.gain = plan.pas != 0 ? 1.0 / plan.pas : 1.0;
    x.offset = plan.offset;
    // Ticks every tenth of the span from an offset like 428.92 MHz: show
    // every digit of both, so no label is rounded to a wrong frequency.
    x.decimals = std::max(decimalsFor(plan.offset), decimalsFor(plan.span / 10.0));
  }
  return x;
}

QRect waterfallRowsArea(const QRect& rect, const screen::WaterfallPlan& plan,
                        const QFontMetrics& fm) {
  AxesStyle style;
  style.yName = "x";  // room for the age axis name
  style.xName = frequencyAxisName(plan);
  const QRect withLegend = rect.adjusted(0, 0, -waterfallLegendWidth(fm), 0);
  // In zero span one more text line is kept free at the bottom, where paintWaterfall writes that
  // axis's name.
  return plotAreaFor(withLegend, waterfallXScale(plan), ageScaleForRoom(), style, fm)
      .adjusted(0, 0, 0, plan.span == 0 ? -fm.height() : 0);
}

void paintWaterfall(QPainter& p, const QRect& rect, const WaterfallRaster& raster,
                    const screen::WaterfallHistory& history, const WaterfallLook& look) {
  p.fillRect(rect, look.background);
  // The raster's status and not the history's latest: the axes must describe the rows as they were
  // coloured.
  const screen::WaterfallHistory::Status& status = raster.status();
  const QRect rows = look.rowsArea.isValid()
                         ? look.rowsArea
                         : waterfallRowsArea(rect, status.plan, p.fontMetrics());
  // Leaves one pixel at the left and top for the axis lines. WaterfallCanvas::refresh subtracts
  // the same pixel from its column count.
  raster.paint(p, rows.adjusted(1, 1, 0, 0));

  AxisScale y = ageScaleForRoom();
  // The regular divisions are not whole seconds, so their labels are hidden and paintAges writes
  // its own.
  y.labelsVisible = false;
  AxesStyle style;
  style.grid = false;
  style.yName = look.timeAxis;
  style.xName = frequencyAxisName(status.plan);
  style.labels = look.labels;
  const AxisScale x = waterfallXScale(status.plan);
  paintAxes(p, rows, x, y, style);
  paintAges(p, rows, history, status, look.labels);
  paintLegend(p, rows, status.scale, look.labels);
  const QFontMetrics fm = p.fontMetrics();
  if (status.plan.span == 0 && !look.zeroSpanAxis.isEmpty()) {
    p.setPen(look.labels);
    p.drawText(rows.left(), rows.bottom() + 4 + 2 * fm.height(), look.zeroSpanAxis);
  }
  // Drawn last so that it lies over the rows.
  if (!look.message.isEmpty()) {
    p.setPen(look.labels);
    p.drawText(rows.adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop, look.message);
  }
}

}  // namespace qtview
