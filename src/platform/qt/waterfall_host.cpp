// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/waterfall_host.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/qt/panel_window.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/waterfall_window.h"

namespace qtview {

// Opens the waterfall window next to the main one and records its size and history length in the
// state it was given. waterfallPlace is pure geometry; Impl::place feeds it frame sizes and
// applies the result, and make builds the window and tries again later if the main window is not
// visible. Once the window has been deleted on close its guarded pointer is null, so the next show
// builds a new one.
QRect waterfallPlace(const QRect& frame, const QSize& size, const QRect& room) {
  QRect at(QPoint(frame.left(), frame.bottom() + 1), size);
  if (!room.isValid()) return at;
  // Beside the main window when there is no room below it.
  if (at.bottom() > room.bottom() && frame.right() + size.width() <= room.right())
    at.moveTopLeft(QPoint(frame.right() + 1, frame.top()));
  // Shrinking must come before the clamps: a window larger than the room would put their upper
  // bound below the lower one.
  at.setSize(size.boundedTo(room.size()));
  // QRect edges are inclusive, hence the + 1: a room from 0 to 1279 and a width of 600 give 680 as
  // the furthest left edge.
  at.moveLeft(std::clamp(at.left(), room.left(), room.right() - at.width() + 1));
  at.moveTop(std::clamp(at.top(), room.top(), room.bottom() - at.height() + 1));
  return at;
}

struct WaterfallHost::Impl {
  QtFrontEnd& frontEnd;
  WaterfallLinks links;
  QPointer<WaterfallWindow> window;

  // Delay before a second try when the main window is not on screen yet (start-up).
  static constexpr int kPlaceAgainMs = 500;

  bool place(WaterfallWindow& w) {
    PanelWindow* main = frontEnd.view().windowFor(links.mainPanel ? links.mainPanel() : 0);
    if (main == nullptr || !main->isVisible()) return false;
    const QScreen* screen = main->screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    // The window manager's frame around the waterfall counts too.
    const QSize decoration = main->frameGeometry().size() - main->size();
    const QRect at = waterfallPlace(main->frameGeometry(), w.size() + decoration, room);
    // resize takes the size without the frame while move places the frame itself, so the
    // decoration comes off here only.
    w.resize(at.size() - decoration);
    w.move(at.topLeft());
    return true;
  }

  WaterfallWindow& make() {
    WaterfallWindow::Links l;
    l.language = links.language;
    l.closedByOperator = links.closedByOperator;
    // The callbacks keep a pointer to this Impl, so the window must be gone before it is
    // destroyed.
    l.resized = [this](QSize size) {
      links.state.width = size.width();
      links.state.height = size.height();
    };
    l.historyChanged = [this](int rows) { links.state.rows = rows; };
    window = new WaterfallWindow(links.history, std::move(l));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(links.state.width, links.state.height);
    if (!place(*window)) {
      // The window is the timer's context, so the second try is dropped if the window is deleted
      // first. There is no third try.
      QTimer::singleShot(kPlaceAgainMs, window.data(), [this] {
        if (window) place(*window);
      });
    }
    return *window;
  }
};

WaterfallHost::WaterfallHost(QtFrontEnd& frontEnd, WaterfallLinks links)
    : impl_(std::make_unique<Impl>(Impl{frontEnd, std::move(links), {}})) {}

WaterfallHost::~WaterfallHost() {
  // Deleted at once and not through the event loop, because its callbacks refer to the Impl that
  // goes next.
  if (impl_->window) delete impl_->window.data();
}

void WaterfallHost::show(bool open) {
  if (!open) {
    if (impl_->window) impl_->window->hide();
    if (impl_->window) impl_->window->deleteLater();
    return;
  }
  WaterfallWindow& w = impl_->window ? *impl_->window : impl_->make();
  w.retranslate();
  w.show();
  w.raise();
}

}  // namespace qtview
