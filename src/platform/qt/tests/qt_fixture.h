// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real Qt desktop (offscreen) attached to a fresh run-time that loads the
// program's panel resource file, with helpers that act as the operator would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/panel_window.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_view.h"
#include "platform/uir/runtime.h"
#include "platform/uir/tests/uir_fixture.h"

namespace qtview::testing {

struct CtrlEvent {
  int control;
  int event;
  int data1;
  int data2;
  bool operator==(const CtrlEvent&) const = default;
};

class QtViewTest : public ::testing::Test {
 protected:
  QtViewTest() { uir::testing::DeclareApplicationCallbacks(ui.Callbacks()); }

  int load(int resource, int parent = 0) {
    const int handle = ui.LoadPanel(parent, "orv7300.uir", resource);
    EXPECT_GT(handle, 0) << ui.LastLoadError();
    return handle;
  }

  // Records every event a control callback of this name receives.
  void record(const std::string& callback) {
    ui.Callbacks().Bind(
        callback, uir::CtrlCallback([this](int, int control, int event, void*, int d1, int d2) {
          events.push_back({control, event, d1, d2});
          return 0;
        }));
  }

  // Lets the view catch up with the model and the run-time run its callbacks.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      frontEnd.view().sync();
      ui.ProcessSystemEvents();
    }
  }

  QWidget* widgetOf(int panel, int control) {
    settle();
    PanelWindow* window = frontEnd.view().windowFor(panel);
    return window ? window->controlWidget(control) : nullptr;
  }

  static void key(QWidget* target, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
  }

  static void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                    Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  // Runs `act` on the UI thread once `ready` finds the widget it needs, while
  // a blocking popup spins its own loop.
  static void whenShown(std::function<QWidget*()> ready, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, act] {
      if (QWidget* w = ready()) {
        poll->stop();
        poll->deleteLater();
        act(w);
      }
    });
    poll->start(10);
  }

  int argc_ = 1;
  char name_[8] = "qttest";
  char* argv_[2] = {name_, nullptr};
  QApplication app_{argc_, argv_};
  uir::Runtime ui;
  QtFrontEnd frontEnd{ui};
  std::vector<CtrlEvent> events;
};

}  // namespace qtview::testing
