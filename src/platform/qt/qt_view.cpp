// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_view.h"

#include <QApplication>
#include <QMetaObject>
#include <algorithm>
#include <mutex>

#include "platform/qt/panel_window.h"
#include "platform/uir/events.h"
#include "platform/uir/runtime.h"

namespace qtview {

// Outlives the view inside the run-time's listener, so that a notification
// racing with the view's destruction finds nothing rather than a dangling view.
struct QtView::Relay {
  std::mutex mutex;
  QtView* view = nullptr;
  void notify() {
    std::lock_guard lock(mutex);
    if (view) view->modelChanged();
  }
};

QtView::QtView(uir::Runtime& runtime) : runtime_(runtime), relay_(std::make_shared<Relay>()) {
  relay_->view = this;
  runtime_.SetChangeListener([relay = relay_] { relay->notify(); });
  modelChanged();
}

QtView::~QtView() {
  runtime_.SetChangeListener({});
  {
    std::lock_guard lock(relay_->mutex);
    relay_->view = nullptr;
  }
  if (waitCursor_) QApplication::restoreOverrideCursor();
  // Owned windows (popups, floating panels) go before their owners.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) delete it->second.data();
}

void QtView::modelChanged() {
  if (syncQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      this, [this] { sync(); }, Qt::QueuedConnection);
}

void QtView::sync() {
  syncQueued_ = false;
  // Copying the model is cheap (plot data is shared) and keeps the lock short.
  const uir::Model model = runtime_.Read([](const uir::Model& m) { return m; });
  if (model.revision == shownRevision_) return;
  shownRevision_ = model.revision;
  syncFrom(model);
}

PanelWindow* QtView::windowFor(int panel) const {
  auto it = windows_.find(panel);
  return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* QtView::dialogParent() const {
  if (PanelWindow* w = windowFor(topPopup_)) return w;
  // A message raised from a panel (the export panel) sits over that panel,
  // which then stays in front when the message goes.
  QWidget* active = QApplication::activeWindow();
  for (const auto& [panel, window] : windows_)
    if (window && window == active && window->isVisible()) return window;
  return windowFor(mainPanel_);
}

PanelWindow* QtView::ensureWindow(const uir::Model& model, int panel) {
  const bool popup =
      std::find(model.popups.begin(), model.popups.end(), panel) != model.popups.end();
  if (PanelWindow* existing = windowFor(panel)) {
    // A window's owner and modality are fixed at birth: a panel that becomes
    // (or stops being) a popup gets a new window.
    if ((existing->windowModality() == Qt::ApplicationModal) == popup) return existing;
    delete existing;
  }
  const uir::PanelState& state = model.panels.at(panel);
  QWidget* owner = nullptr;
  Qt::WindowFlags flags = Qt::Window;
  if (popup) {
    owner = state.parent != 0 && model.panels.count(state.parent)
                ? ensureWindow(model, state.parent)
                : windowFor(mainPanel_);
    // A popup is answered, not minimised: a title and a close button leave
    // the title its room.
    flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  } else if (panel != mainPanel_) {
    // Owned by the main window, so a popup that goes or a click on the main
    // window never buries it behind the main window.
    owner = windowFor(mainPanel_);
    if (state.floating != uir::VAL_FLOAT_NEVER) flags = Qt::Tool;
  }
  auto* window = new PanelWindow(runtime_, panel, owner, flags);
  if (popup) window->setWindowModality(Qt::ApplicationModal);
  windows_[panel] = window;
  return window;
}

void QtView::syncFrom(const uir::Model& model) {
  // The main window is the panel that carries a menu bar.
  mainPanel_ = 0;
  for (const auto& [handle, panel] : model.panels)
    if (panel.menuBar != 0 && panel.parent == 0) {
      mainPanel_ = handle;
      break;
    }
  const int previousTopPopup = topPopup_;
  topPopup_ = model.popups.empty() ? 0 : model.popups.back();

  for (auto it = windows_.begin(); it != windows_.end();) {
    if (model.panels.count(it->first) == 0 || !it->second) {
      delete it->second.data();
      it = windows_.erase(it);
    } else {
      ++it;
    }
  }
  if (mainPanel_ != 0 && model.panels.at(mainPanel_).visible) ensureWindow(model, mainPanel_);
  for (const auto& [handle, panel] : model.panels) {
    PanelWindow* window = panel.visible ? ensureWindow(model, handle) : windowFor(handle);
    if (!window) continue;
    auto bar = model.menuBars.find(panel.menuBar);
    window->apply(panel, bar != model.menuBars.end() ? &bar->second : nullptr);
    if (panel.visible != window->isVisible()) window->setVisible(panel.visible);
  }
  if (topPopup_ != previousTopPopup)
    if (PanelWindow* w = windowFor(topPopup_)) {
      w->raise();
      w->activateWindow();
    }
  if (model.waitCursor != waitCursor_) {
    waitCursor_ = model.waitCursor;
    if (waitCursor_)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
}

}  // namespace qtview
