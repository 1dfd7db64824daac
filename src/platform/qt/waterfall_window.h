// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "screen/waterfall_history.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace qtview {

class WaterfallCanvas;

// The waterfall's own window: the canvas, pause/resume, the history length
// and the readout under the mouse. It looks at the history a few times a
// second and colours only the rows that arrived.
class WaterfallWindow : public QWidget {
 public:
  struct Links {
    std::function<int()> language;           // `langue` in force
    std::function<void()> closedByOperator;  // the window's close button
    std::function<void(QSize)> resized;
    std::function<void(int rows)> historyChanged;
  };

  WaterfallWindow(screen::WaterfallHistory& history, Links links, QWidget* parent = nullptr);

  // Texts in the language in force.
  void retranslate();
  // Looks at the history now (the timer does it on its own).
  void poll();
  WaterfallCanvas& canvas() { return *canvas_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString text(const std::array<std::string_view, 5>& table) const;

  screen::WaterfallHistory& history_;
  Links links_;
  WaterfallCanvas* canvas_;
  QPushButton* pause_;
  QLabel* historyLabel_;
  QSpinBox* rows_;
  QLabel* readout_;
  QTimer timer_;
  int shownLangue_ = -1;
};

}  // namespace qtview
