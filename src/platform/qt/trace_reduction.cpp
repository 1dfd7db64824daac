// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/trace_reduction.h"

#include <algorithm>
#include <cmath>

namespace qtview {

namespace {

// Extremes of one pixel column, as indices into the trace.
struct Column {
  // -1 means the column holds no point yet; reduceTrace tests `first` for this before reading the
  // others.
  qsizetype first = -1, low = -1, high = -1, last = -1;
};

// Appends points to the last polyline and opens a new one only when a point arrives, so several
// breaks in a row leave no empty runs. It keeps references to the mapping and the output, which
// must outlive it.
class RunBuilder {
 public:
  RunBuilder(const PlotMapping& map, QList<QPolygonF>& out)
      : map_(map), out_(out), yTop_(map.area().top() - 2.0), yBottom_(map.area().bottom() + 2.0) {}

  void add(double x, double level) {
    if (!std::isfinite(level)) {
      breakRun();
      return;
    }
    if (!open_) {
      out_.append(QPolygonF());
      open_ = true;
    }
    out_.last().append(QPointF(x, std::clamp(map_.py(level), yTop_, yBottom_)));
  }
  void breakRun() { open_ = false; }

 private:
  const PlotMapping& map_;
  QList<QPolygonF>& out_;
  double yTop_, yBottom_;
  bool open_ = false;
};

void emitColumn(const Column& c, std::span<const double> ys, const PlotMapping& map,
                RunBuilder& run) {
  // Extremes go in index order so the line never runs backwards: first 10, low 14, high 12, last
  // 15 gives 10, 12, 14, 15.
  qsizetype picks[4] = {c.first, std::min(c.low, c.high), std::max(c.low, c.high), c.last};
  qsizetype previous = -1;
  for (qsizetype i : picks) {
    // The picks ascend, so equal ones are neighbours and one comparison removes them. A column
    // with a single point yields one vertex.
    if (i == previous) continue;
    run.add(map.px(double(i)), ys[size_t(i)]);
    previous = i;
  }
}

}  // namespace

void reduceTrace(std::span<const double> ys, const PlotMapping& map, QList<QPolygonF>& out) {
  out.clear();
  RunBuilder run(map, out);
  const qsizetype n = qsizetype(ys.size());
  // Below half a pixel per point a column holds more than two points, and thinning starts to pay.
  // A zero or negative scale takes the plain path.
  const bool dense = map.pixelsPerX() > 0.0 && map.pixelsPerX() < 0.5;
  if (!dense) {
    for (qsizetype i = 0; i < n; ++i) run.add(map.px(double(i)), ys[size_t(i)]);
    return;
  }
  Column col;
  long currentColumn = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const double level = ys[size_t(i)];
    if (!std::isfinite(level)) {
      // The pending column must be written before the break, or its points would land in the next
      // run.
      if (col.first >= 0) emitColumn(col, ys, map, run);
      col = Column{};
      run.breakRun();
      continue;
    }
    const long column = std::lround(std::floor(map.px(double(i))));
    if (col.first >= 0 && column != currentColumn) {
      emitColumn(col, ys, map, run);
      col = Column{};
    }
    if (col.first < 0) {
      col.first = col.low = col.high = i;
      currentColumn = column;
    }
    // Strict comparisons keep the earliest of equal extremes.
    if (level < ys[size_t(col.low)]) col.low = i;
    if (level > ys[size_t(col.high)]) col.high = i;
    col.last = i;
  }
  // The last column has no successor to trigger its output.
  if (col.first >= 0) emitColumn(col, ys, map, run);
}

}  // namespace qtview
