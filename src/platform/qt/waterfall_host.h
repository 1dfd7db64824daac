// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The waterfall window for the desktop executables, behind a Qt-free face:
// opened and closed on request, placed under the main window (or beside it
// when the screen has no room below), its size and history length kept in
// the state the application saves.

#include <QRect>
#include <functional>
#include <memory>

#include "screen/waterfall_history.h"
#include "screen/waterfall_settings.h"

namespace qtview {

class QtFrontEnd;

// Where a window of `size` opens next to the main window's `frame`: under
// it, else beside it, and always whole on the screen's `room` (shrunk to
// it when larger). Empty `room`: under the main window.
QRect waterfallPlace(const QRect& frame, const QSize& size, const QRect& room);

struct WaterfallLinks {
  screen::WaterfallHistory& history;
  screen::WaterfallWindowState& state;
  std::function<int()> language;
  std::function<int()> mainPanel;          // the panel to sit under
  std::function<void()> closedByOperator;  // the window's own close button
};

class WaterfallHost {
 public:
  WaterfallHost(QtFrontEnd& frontEnd, WaterfallLinks links);
  ~WaterfallHost();
  WaterfallHost(const WaterfallHost&) = delete;
  WaterfallHost& operator=(const WaterfallHost&) = delete;

  // UI thread.
  void show(bool open);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qtview
