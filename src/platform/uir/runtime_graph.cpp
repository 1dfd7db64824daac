// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: graph plots, axes and cursors.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/uir/runtime.h"

namespace uir {
namespace {

// Extent of the data in one direction, or nothing without data.
struct Extent {
  // The bounds start reversed, so the first finite value sets both and Empty() can recognise an
  // unused extent by min > max.
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    // NaN and infinite samples are skipped, as one of them would spoil the range of the whole
    // axis.
    if (!std::isfinite(v)) return;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  bool Empty() const { return min > max; }
};

void Autoscale(AxisState& axis, const Extent& e) {
  // Without data the axis keeps its last range instead of taking over the infinite start values.
  if (axis.scaling != AxisScaling::Autoscale || e.Empty()) return;
  axis.min = e.min;
  // A single distinct value still needs some width: data that is 5 throughout gives an axis from 5
  // to 6, and Snap() does not divide by a zero span.
  axis.max = e.max > e.min ? e.max : e.min + 1;
}

// Recomputes both extents from all plots, so it must run after each change to the plot list or
// scaling mode. Manual axes are left alone by Autoscale().
void Rescale(GraphState& g) {
  Extent x, y;
  for (const Plot& p : g.plots) {
    switch (p.kind) {
      case Plot::Kind::Y:
        // The size is unsigned, so subtracting 1 from an empty trace would wrap to a huge number.
        // A trace of 100 samples covers x from 0 to 99.
        if (!p.y->empty()) {
          x.Add(0);
          x.Add(static_cast<double>(p.y->size() - 1));
        }
        for (double v : *p.y) y.Add(v);
        break;
      case Plot::Kind::Point:
        x.Add(p.x1);
        y.Add(p.y1);
        break;
      case Plot::Kind::Line:
        x.Add(p.x1);
        x.Add(p.x2);
        y.Add(p.y1);
        y.Add(p.y2);
        break;
    }
  }
  Autoscale(g.x, x);
  Autoscale(g.y, y);
}

const Plot* FindPlot(const GraphState& g, int handle) {
  for (const Plot& p : g.plots) {
    if (p.handle == handle) return &p;
  }
  return nullptr;
}

// The point a snapping cursor lands on: nearest in screen proportion, the
// topmost plot winning ties. False when the graph has no point.
bool Snap(const GraphState& g, double x, double y, GraphCursor& cursor) {
  const double xSpan = g.x.max - g.x.min;
  const double ySpan = g.y.max - g.y.min;
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  const auto consider = [&](const Plot& p, int index, double px, double py) {
    if (!std::isfinite(py)) return;
    // Distances are measured as fractions of the axis ranges, so that units do not matter. With x
    // from 0 to 100 and y from 0 to 1, being 10 off in x and 0.1 off in y both count as 0.1.
    const double dx = (px - x) / xSpan;
    const double dy = (py - y) / ySpan;
    const double d = dx * dx + dy * dy;
    // The comparison is strict, so the first candidate keeps a tie. Plots are visited from the
    // last added to the first, which makes that the topmost one.
    if (d < best) {
      best = d;
      found = true;
      cursor.plotHandle = p.handle;
      cursor.pointIndex = index;
      cursor.x = px;
      cursor.y = py;
    }
  };
  // Line plots match neither branch and offer no point to snap to.
  for (auto it = g.plots.rbegin(); it != g.plots.rend(); ++it) {
    if (it->kind == Plot::Kind::Y) {
      const auto& ys = *it->y;
      for (std::size_t i = 0; i < ys.size(); ++i) {
        consider(*it, static_cast<int>(i), static_cast<double>(i), ys[i]);
      }
    } else if (it->kind == Plot::Kind::Point) {
      consider(*it, 0, it->x1, it->y1);
    }
  }
  return found;
}

}  // namespace

// Common end of the plot calls: gives the plot its handle, appends it and rescales. Returns the
// handle, or a status below zero if the graph is not found.
int Runtime::AddPlot(int panel, int control, Plot plot) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  plot.handle = g->nextPlotHandle++;
  // Rescale() and Snap() dereference y of a trace without a check, so it is never left null.
  if (!plot.y) plot.y = std::make_shared<const std::vector<double>>();
  g->plots.push_back(std::move(plot));
  Rescale(*g);
  // Read before Changed() is given the lock, while the plot list cannot be altered by another
  // thread.
  const int handle = g->plots.back().handle;
  Changed(lock);
  return handle;
}

int Runtime::PlotY(int panel, int control, std::span<const double> y, int plotStyle, int pointStyle,
                   int lineStyle, int pointFrequency, int color) {
  Plot p;
  p.kind = Plot::Kind::Y;
  // Copied before taking the lock: the acquisition thread plots long traces.
  p.y = std::make_shared<const std::vector<double>>(y.begin(), y.end());
  p.color = color;
  p.plotStyle = plotStyle;
  p.pointStyle = pointStyle;
  p.lineStyle = lineStyle;
  // A point frequency of zero or less is raised to 1.
  p.pointFrequency = std::max(pointFrequency, 1);
  return AddPlot(panel, control, std::move(p));
}

int Runtime::PlotPoint(int panel, int control, double x, double y, int pointStyle, int color) {
  Plot p;
  p.kind = Plot::Kind::Point;
  p.x1 = x;
  p.y1 = y;
  p.pointStyle = pointStyle;
  p.plotStyle = VAL_SCATTER;
  p.color = color;
  return AddPlot(panel, control, std::move(p));
}

int Runtime::PlotLine(int panel, int control, double x1, double y1, double x2, double y2,
                      int color) {
  Plot p;
  p.kind = Plot::Kind::Line;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.color = color;
  return AddPlot(panel, control, std::move(p));
}

int Runtime::DeleteGraphPlot(int panel, int control, int plotHandle, Redraw redraw) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  const bool all = plotHandle == ALL_PLOTS;
  // Only a named plot can be missing; ALL_PLOTS succeeds on an empty graph too.
  if (!all && !FindPlot(*g, plotHandle)) return UIE_BAD_PLOT;
  std::erase_if(g->plots, [&](const Plot& p) { return all || p.handle == plotHandle; });
  // A cursor on a deleted plot stays where it is, attached to nothing.
  for (GraphCursor& c : g->cursors) {
    if (all || c.plotHandle == plotHandle) {
      c.plotHandle = -1;
      c.pointIndex = -1;
    }
  }
  Rescale(*g);
  // The plots are removed at once in either case; the redraw argument only decides whether the
  // change is notified.
  Changed(lock, redraw == Redraw::Immediate ? Notify::Yes : Notify::No);
  return 0;
}

int Runtime::SetAxisScalingMode(int panel, int control, Axis axis, AxisScaling mode, double min,
                                double max) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  AxisState& a = axis == Axis::X ? g->x : g->y;
  if (mode == AxisScaling::Manual) {
    // Refuses equal and reversed limits and also NaN, since the comparison is negated. The scaling
    // mode is then still the old one.
    if (!(min < max)) return UIE_BAD_RANGE;
    a.min = min;
    a.max = max;
  }
  a.scaling = mode;
  // Switching to autoscale takes effect at once on the data present. The min and max arguments are
  // ignored in that case.
  Rescale(*g);
  Changed(lock);
  return 0;
}

int Runtime::GetAxisScalingMode(int panel, int control, Axis axis, AxisScaling& mode, double& min,
                                double& max) const {
  std::lock_guard lock(mutex_);
  const GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  const AxisState& a = axis == Axis::X ? g->x : g->y;
  mode = a.scaling;
  min = a.min;
  max = a.max;
  return 0;
}

// ---- Cursors -------------------------------------------------------------

namespace {

// One template serves both const and non-const graphs, and the returned pointer follows suit.
// Cursor numbers start at 1, so cursor 1 is element 0, and anything out of range gives null. The
// pointer is valid only until the cursor list is resized, so it must not outlive the lock.
template <class Graph>
auto CursorOf(Graph& g, int cursor) -> decltype(&g.cursors[0]) {
  if (cursor < 1 || cursor > static_cast<int>(g.cursors.size())) return nullptr;
  return &g.cursors[static_cast<std::size_t>(cursor - 1)];
}

}  // namespace

int Runtime::PlaceCursorLocked(GraphState& g, int cursor, double x, double y) {
  GraphCursor* c = CursorOf(g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  // Snap() fills in position, plot and index itself. If it finds no point, the cursor is placed
  // freely, as in the other mode.
  if (c->mode == CursorMode::SnapToPoint && Snap(g, x, y, *c)) return 0;
  c->x = x;
  c->y = y;
  c->plotHandle = -1;
  c->pointIndex = -1;
  return 0;
}

int Runtime::SetGraphCursor(int panel, int control, int cursor, double x, double y) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  if (const int status = PlaceCursorLocked(*g, cursor, x, y); status < 0) return status;
  Changed(lock);
  return 0;
}

int Runtime::GetGraphCursor(int panel, int control, int cursor, double& x, double& y) const {
  std::lock_guard lock(mutex_);
  const GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  const GraphCursor* c = CursorOf(*g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  x = c->x;
  y = c->y;
  return 0;
}

// Attaches a cursor to a given point whatever its mode. Plot and index are both checked before the
// cursor is touched, so a refused call leaves it where it was.
int Runtime::SetGraphCursorIndex(int panel, int control, int cursor, int plotHandle,
                                 int pointIndex) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  GraphCursor* c = CursorOf(*g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  const Plot* p = FindPlot(*g, plotHandle);
  if (!p || p->kind == Plot::Kind::Line) return UIE_BAD_PLOT;
  // A single point counts as a plot with one entry, so only index 0 is valid for it.
  const int count = p->kind == Plot::Kind::Y ? static_cast<int>(p->y->size()) : 1;
  if (pointIndex < 0 || pointIndex >= count) return UIE_BAD_INDEX;
  c->plotHandle = plotHandle;
  c->pointIndex = pointIndex;
  if (p->kind == Plot::Kind::Y) {
    // A trace has no x values of its own: sample 7 lies at x = 7.
    c->x = pointIndex;
    c->y = (*p->y)[static_cast<std::size_t>(pointIndex)];
  } else {
    c->x = p->x1;
    c->y = p->y1;
  }
  Changed(lock);
  return 0;
}

int Runtime::GetGraphCursorIndex(int panel, int control, int cursor, int& plotHandle,
                                 int& pointIndex) const {
  std::lock_guard lock(mutex_);
  const GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  const GraphCursor* c = CursorOf(*g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  // Both are -1 while the cursor is attached to no plot, for instance after a free placement or
  // after its plot was deleted.
  plotHandle = c->plotHandle;
  pointIndex = c->pointIndex;
  return 0;
}

int Runtime::SetActiveGraphCursor(int panel, int control, int cursor) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  // The number is checked against the list so that the active cursor exists when it is set;
  // SetNumCursors() adjusts it if the list shrinks later.
  if (!CursorOf(*g, cursor)) return UIE_BAD_CURSOR;
  g->activeCursor = cursor;
  Changed(lock);
  return 0;
}

int Runtime::GetActiveGraphCursor(int panel, int control, int& cursor) const {
  std::lock_guard lock(mutex_);
  const GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  cursor = g->activeCursor;
  return 0;
}

int Runtime::SetCursorAttribute(int panel, int control, int cursor, CursorAttr attr, int value) {
  std::unique_lock lock(mutex_);
  GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  GraphCursor* c = CursorOf(*g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  switch (attr) {
    case CursorAttr::Mode:
      // The value is checked before the cast so that only the two accepted modes reach the enum. A
      // cursor is not moved by a change of mode; the new mode applies from its next placement.
      if (value != 0 && value != 1) return UIE_BAD_VALUE_TYPE;
      c->mode = static_cast<CursorMode>(value);
      break;
    case CursorAttr::PointStyle:
      c->pointStyle = value;
      break;
    case CursorAttr::Color:
      c->color = value;
      break;
  }
  Changed(lock);
  return 0;
}

int Runtime::GetCursorAttribute(int panel, int control, int cursor, CursorAttr attr,
                                int& out) const {
  std::lock_guard lock(mutex_);
  const GraphState* g = nullptr;
  if (const int status = FindGraph(panel, control, g); status < 0) return status;
  const GraphCursor* c = CursorOf(*g, cursor);
  if (!c) return UIE_BAD_CURSOR;
  switch (attr) {
    case CursorAttr::Mode:
      out = static_cast<int>(c->mode);
      break;
    case CursorAttr::PointStyle:
      out = c->pointStyle;
      break;
    case CursorAttr::Color:
      out = c->color;
      break;
  }
  return 0;
}

}  // namespace uir
