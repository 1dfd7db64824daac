// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/trace_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qtview {
namespace {

// 100 px wide plot, y 0..100 mapped onto 100 px.
PlotMapping mappingFor(size_t points) {
  // The x range ends at points - 1, so the first sample lands on pixel 0 and the last on pixel
  // 100. It takes at least two points to give a range with any width.
  return PlotMapping(QRectF(0, 0, 100, 100), 0.0, double(points - 1), 0.0, 100.0);
}

TEST(TraceReduction, SparseTraceKeepsEveryPoint) {
  const std::vector<double> ys = {10, 20, 30, 40, 50};
  QList<QPolygonF> runs;
  reduceTrace(ys, mappingFor(ys.size()), runs);
  ASSERT_EQ(runs.size(), 1);
  ASSERT_EQ(runs[0].size(), 5);
  // Index 2 of 0 to 4 is halfway, at 50. Pixels count downwards, so level 30 lies at 100 - 30 =
  // 70.
  EXPECT_DOUBLE_EQ(runs[0][2].x(), 50.0);
  EXPECT_DOUBLE_EQ(runs[0][2].y(), 70.0);
}

TEST(TraceReduction, DenseTraceKeepsEachColumnsExtremesAndBoundsThePointCount) {
  std::vector<double> ys(5001, 50.0);
  ys[1234] = 95.0;  // a lone spike must survive the reduction
  ys[4000] = 3.0;   // and so must a lone dip
  QList<QPolygonF> runs;
  reduceTrace(ys, mappingFor(ys.size()), runs);
  ASSERT_EQ(runs.size(), 1);
  // About 50 samples share each pixel. Columns 0 to 100 make 101, with at most four points each,
  // so 404 in all.
  EXPECT_LE(runs[0].size(), 4 * 101);
  // The highest level has the smallest y: the spike of 95 lies at 5, the dip of 3 at 97.
  double top = 1e9, bottom = -1e9;
  for (const QPointF& pt : runs[0]) {
    top = std::min(top, pt.y());
    bottom = std::max(bottom, pt.y());
  }
  EXPECT_DOUBLE_EQ(top, 5.0);
  EXPECT_DOUBLE_EQ(bottom, 97.0);
  EXPECT_DOUBLE_EQ(runs[0].first().x(), 0.0);
  EXPECT_DOUBLE_EQ(runs[0].last().x(), 100.0);
}

TEST(TraceReduction, NonFiniteLevelsBreakTheLineAndHugeOnesAreClamped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> ys = {10, nan, 30, -1e300, 50};
  QList<QPolygonF> runs;
  reduceTrace(ys, mappingFor(ys.size()), runs);
  // The NaN splits the trace into 10 alone and then 30, -1e300, 50.
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(runs[0].size(), 1);
  ASSERT_EQ(runs[1].size(), 3);
  // Held 2 pixels below the plot's lower edge at 100.
  EXPECT_DOUBLE_EQ(runs[1][1].y(), 102.0);
}

}  // namespace
}  // namespace qtview
