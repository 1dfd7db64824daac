// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/qt/waterfall_painter.h"
#include "platform/qt/waterfall_raster.h"

namespace qtview {

// The waterfall's drawing surface: colours new rows as they arrive and tells
// what lies under the mouse.
class WaterfallCanvas : public QWidget {
 public:
  explicit WaterfallCanvas(const screen::WaterfallHistory& history, QWidget* parent = nullptr);

  // Colours the rows added since the last call (all of them after a clear,
  // a new plan, colour range or width) and repaints; returns the rows coloured.
  int refresh();
  void setLook(const WaterfallLook& look);

  // Frequency (or time in zero span), level and age under the mouse; empty
  // when it leaves the rows.
  std::function<void(const QString&)> onReadout;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString readoutAt(QPoint at);

  const screen::WaterfallHistory& history_;
  WaterfallRaster raster_;
  WaterfallLook look_;
  std::vector<float> row_;
};

}  // namespace qtview
