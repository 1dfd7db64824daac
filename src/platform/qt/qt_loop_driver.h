// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

#include "platform/uir/loop_driver.h"

class QEventLoop;

namespace qtview {

// Runs the run-time's event loop inside Qt's: callbacks are dispatched from
// Qt events on the UI thread, woken from any thread and at timer deadlines.
class QtLoopDriver : public uir::LoopDriver {
 public:
  // `bringViewUpToDate` runs first when the program asks for a redraw.
  explicit QtLoopDriver(std::function<void()> bringViewUpToDate = {});
  ~QtLoopDriver() override;

  void Run(uir::LoopHost& host) override;
  void Quit() override;
  void Wake() override;
  void ProcessDraw() override;

 private:
  void dispatch();

  std::function<void()> bringViewUpToDate_;
  QObject context_;
  QTimer deadline_;
  std::atomic<bool> wakeQueued_{false};
  uir::LoopHost* host_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool dispatching_ = false;
};

}  // namespace qtview
