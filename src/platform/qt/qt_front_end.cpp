// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_front_end.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/qt_view.h"
#include "platform/uir/headless_loop.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/runtime.h"

namespace qtview {

namespace {

void plainSleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A delay on the UI thread keeps the windows painted (the splash shows its
// contents rather than an empty box); the operator's input waits for its end.
void sleepPainting(double seconds) {
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    plainSleep(seconds);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(std::chrono::milliseconds(std::lround(seconds * 1000.0)), &loop,
                     &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QtFrontEnd::QtFrontEnd(uir::Runtime& runtime)
    : runtime_(runtime),
      view_(std::make_unique<QtView>(runtime)),
      dialogs_(std::make_shared<QtDialogHost>(*view_)),
      loop_(std::make_shared<QtLoopDriver>([view = view_.get()] { view->sync(); })),
      translations_(std::make_unique<QtTranslations>()) {
  runtime_.SetDialogHost(dialogs_);
  runtime_.SetLoopDriver(loop_);
  runtime_.SetSleeper(sleepPainting);
}

QtFrontEnd::~QtFrontEnd() {
  // The run-time may outlive the desktop: leave it with the headless defaults.
  runtime_.SetLoopDriver(std::make_shared<uir::HeadlessLoop>());
  runtime_.SetSleeper(plainSleep);
  runtime_.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(std::cerr));
  view_.reset();
}

bool QtFrontEnd::setLanguage(int langue) {
  return translations_->setLanguage(langue);
}

namespace {

bool displayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int runDesktop(uir::Runtime& runtime, int argc, char** argv, const std::function<int()>& appMain) {
  return runDesktop(runtime, argc, argv, [&appMain](QtFrontEnd&) { return appMain(); });
}

int runDesktop(uir::Runtime& runtime, int argc, char** argv,
               const std::function<int(QtFrontEnd&)>& appMain) {
  if (!displayAvailable()) {
    // One clear line rather than the toolkit's abort.
    std::cerr << (argc > 0 ? argv[0] : "orv7300")
              << ": no display available (set DISPLAY or run under xvfb-run)\n";
    return kNoDisplay;
  }
  QApplication app(argc, argv);
  QtFrontEnd frontEnd(runtime);
  return appMain(frontEnd);
}

}  // namespace qtview
