// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_loop_driver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>

namespace qtview {

QtLoopDriver::QtLoopDriver(std::function<void()> bringViewUpToDate)
    : bringViewUpToDate_(std::move(bringViewUpToDate)) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline_, &QTimer::timeout, &context_, [this] { dispatch(); });
}

QtLoopDriver::~QtLoopDriver() = default;

void QtLoopDriver::Run(uir::LoopHost& host) {
  QEventLoop loop;
  uir::LoopHost* outerHost = std::exchange(host_, &host);
  QEventLoop* outerLoop = std::exchange(loop_, &loop);
  dispatch();
  if (!host.QuitRequested()) loop.exec();
  deadline_.stop();
  host_ = outerHost;
  loop_ = outerLoop;
}

void QtLoopDriver::Quit() {
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        if (loop_) loop_->quit();
      },
      Qt::QueuedConnection);
}

void QtLoopDriver::Wake() {
  if (wakeQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        wakeQueued_ = false;
        dispatch();
      },
      Qt::QueuedConnection);
}

void QtLoopDriver::ProcessDraw() {
  // Called before the program blocks (the splash's delay): windows shown by
  // the sync need a second round to get mapped and painted.
  if (bringViewUpToDate_) bringViewUpToDate_();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtLoopDriver::dispatch() {
  // A callback that opens a dialog spins a nested Qt loop; callbacks stay one
  // at a time, the outer round picks up what arrived meanwhile.
  if (!host_ || dispatching_) return;
  dispatching_ = true;
  const std::optional<uir::SteadyTime> next = host_->DispatchPending();
  dispatching_ = false;
  if (host_->QuitRequested()) {
    if (loop_) loop_->quit();
    return;
  }
  if (!next) {
    deadline_.stop();
    return;
  }
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now());
  deadline_.start(int(std::clamp<long long>(wait.count(), 0, 24 * 3600 * 1000)));
}

}  // namespace qtview
