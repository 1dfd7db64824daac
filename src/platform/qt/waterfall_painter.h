// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <string_view>
#include <vector>

#include "platform/qt/graph_axes.h"
#include "platform/qt/waterfall_raster.h"

class QPainter;

namespace qtview {

struct WaterfallLook {
  QColor background{Qt::black};
  QColor labels{220, 220, 220};
  QString timeAxis;      // name of the age axis
  QString zeroSpanAxis;  // name of the x axis in zero span
  QString message;       // shown over the rows area, e.g. why it was cleared
  QRect rowsArea;        // where the rows go; empty: wherever the axes leave room
};

// A label of the age axis: whole seconds ago at the first row that old.
struct AgeTick {
  int row;  // 0 the newest
  int secondsAgo;
  bool operator==(const AgeTick&) const = default;
};

// Age labels at round steps (0, 10, 20 ... seconds ago), at most
// `mostLabels` of them over the rows held.
std::vector<AgeTick> waterfallAgeTicks(const screen::WaterfallHistory& history,
                                       const screen::WaterfallHistory::Status& status,
                                       int mostLabels);

// A text of the language tables (one per `langue`) for Qt.
QString languageText(const std::array<std::string_view, 5>& table, int langue);

// Room the level legend takes at the right.
int waterfallLegendWidth(const QFontMetrics& fm);

// Frequency axis of a plan, as the spectrum graph labels it; in zero span
// the time within the sweep in milliseconds.
AxisScale waterfallXScale(const screen::WaterfallPlan& plan);

// Where the rows go inside `rect`, leaving room for the axes and the legend.
QRect waterfallRowsArea(const QRect& rect, const screen::WaterfallPlan& plan,
                        const QFontMetrics& fm);

// The whole waterfall: axes, rows, level legend in the unit in force and the
// message. Reads row ages from `history`; draws the rows from `raster`.
void paintWaterfall(QPainter& p, const QRect& rect, const WaterfallRaster& raster,
                    const screen::WaterfallHistory& history, const WaterfallLook& look);

}  // namespace qtview
