// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/panel_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "platform/qt/accelerator_text.h"
#include "platform/qt/control_view.h"
#include "platform/qt/menu_builder.h"
#include "platform/qt/rgb.h"
#include "platform/uir/events.h"
#include "platform/uir/runtime.h"

namespace qtview {

namespace {

// Mirrors one panel of the run-time in a Qt window, and sends what the operator does to that
// window back to the run-time. apply pushes a whole panel state in: menu bar, controls, geometry,
// then focus. The event handlers work the other way, and two things keep them from reporting the
// program's own changes as operator input: the applying_ flag, and the last known geometry and
// window state, which they compare against. Control coordinates are relative to canvas_, which
// lies below the menu bar.
constexpr int kLabelGap = 2;

bool showsSeparateLabel(const uir::ControlState& c, const ControlView* view) {
  if (c.label.empty() || c.kind == uir::CtrlKind::TextMessage ||
      c.kind == uir::CtrlKind::Decoration)
    return false;
  return !view || !view->labelIsOwnText();
}

Qt::WindowStates qtWindowState(int state) {
  switch (state) {
    case uir::VAL_MINIMIZE:
      return Qt::WindowMinimized;
    case uir::VAL_MAXIMIZE:
      return Qt::WindowMaximized;
    default:
      return Qt::WindowNoState;
  }
}

// Minimised is tested first because a maximised window that is minimised carries both flags.
int modelWindowState(Qt::WindowStates state) {
  if (state & Qt::WindowMinimized) return uir::VAL_MINIMIZE;
  if (state & Qt::WindowMaximized) return uir::VAL_MAXIMIZE;
  return uir::VAL_NO_ZOOM;
}

}  // namespace

// The label is also a child of canvas_, but slots_ is destroyed before the QWidget base deletes
// its children, so it is deleted once.
struct PanelWindow::Slot {
  std::unique_ptr<ControlView> view;
  std::unique_ptr<QLabel> label;
};

PanelWindow::PanelWindow(uir::Runtime& runtime, int panel, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), runtime_(runtime), panel_(panel), canvas_(new QWidget(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

// Defined here, where Slot and ControlView are complete types; the header only declares them.
PanelWindow::~PanelWindow() = default;

void PanelWindow::apply(const uir::PanelState& state, const uir::MenuBarState* menuBar) {
  // Qt may deliver resize, move and state events during the calls below, and the handlers must not
  // report those. The flag has to be cleared on each way out of this method.
  applying_ = true;
  setWindowTitle(QString::fromStdString(state.title));
  closeCtrl_ = state.closeCtrl;
  // The menu bar comes before the geometry, which needs its height, and the controls come before
  // the focus, which looks up a control's widget.
  applyMenuBar(menuBar);
  applyControls(state);
  applyGeometry(state);
  // Focus moves only when the model's active control changes, so repeated refreshes do not pull it
  // back from where the operator put it.
  if (state.activeCtrl != activeCtrl_) {
    activeCtrl_ = state.activeCtrl;
    if (QWidget* w = controlWidget(activeCtrl_)) w->setFocus(Qt::OtherFocusReason);
  }
  applying_ = false;
}

int PanelWindow::menuBarHeight() const {
  return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void PanelWindow::applyMenuBar(const uir::MenuBarState* bar) {
  if (!bar) {
    delete menuBar_;
    menuBar_ = nullptr;
    // Forgetting the old menus makes a bar created later under the same handle compare as
    // different and be filled.
    shownMenus_.clear();
    return;
  }
  if (!menuBar_) menuBar_ = new QMenuBar(this);
  // The handle has to match as well as the entries, because the callback installed below carries
  // it back to the run-time.
  if (bar->handle == menuBarHandle_ && sameMenus(bar->menus, shownMenus_)) return;
  menuBarHandle_ = bar->handle;
  shownMenus_ = bar->menus;
  fillMenuBar(menuBar_, *bar, [this, handle = bar->handle](int item) {
    runtime_.OperatorChooseMenuItem(handle, item);
  });
}

void PanelWindow::applyGeometry(const uir::PanelState& state) {
  const uir::Rect& r = state.rect;
  const int barHeight = menuBarHeight();
  // Recorded before the window is touched, so an event that arrives after applying_ is cleared
  // finds matching values and is not reported.
  modelRect_ = r;
  modelWindowState_ = state.windowState;
  if (menuBar_) menuBar_->setGeometry(0, 0, r.width, barHeight);
  canvas_->setGeometry(0, barHeight, r.width, r.height);
  const Qt::WindowStates wanted = qtWindowState(state.windowState);
  if (windowState() != wanted) setWindowState(wanted);
  // In a minimised or maximised window the model's rectangle is not imposed; it applies to the
  // normal state.
  if (wanted != Qt::WindowNoState) return;
  // The model's height excludes the menu bar: a panel 300 high with a bar of 22 makes a window of
  // 322, and resizeEvent subtracts the 22 again.
  const QRect target(r.left, r.top, r.width, r.height + barHeight);
  if (state.sizable) {
    // Lifts the limits that setFixedSize may have left from a time when the panel was not sizable.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(target.size());
  }
  if (geometry() != target) setGeometry(target);
}

// Drops the slots of controls that are gone, then creates or updates the rest. A view is built
// when its id first appears and only updated after that.
void PanelWindow::applyControls(const uir::PanelState& state) {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (state.controls.count(it->first) == 0)
      it = slots_.erase(it);
    else
      ++it;
  }
  for (const auto& [id, control] : state.controls) {
    auto [it, created] = slots_.try_emplace(id);
    if (created)
      it->second.view = makeControlView(control, ControlTarget{runtime_, panel_, id}, canvas_);
    applyControl(it->second, control);
  }
}

void PanelWindow::applyControl(Slot& slot, const uir::ControlState& c) {
  // A slot may hold no view; it stays in the map, so makeControlView is not called again for that
  // id at each refresh.
  if (!slot.view) return;
  QWidget* w = slot.view->widget();
  slot.view->apply(c);
  // Leaves the widget where it is while the view reports that the operator holds its geometry.
  if (!slot.view->operatorHoldsGeometry())
    w->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
  w->setVisible(c.visible);
  w->setEnabled(!c.dimmed);
  if (!showsSeparateLabel(c, slot.view.get())) {
    slot.label.reset();
    return;
  }
  if (!slot.label) slot.label = std::make_unique<QLabel>(canvas_);
  QLabel* label = slot.label.get();
  label->setText(withoutAccelerator(c.label));
  const QSize size = label->sizeHint();
  // Above the control, or on its left when the panel has no room above.
  const int above = c.rect.top - size.height() - kLabelGap;
  // A control at top 10 with a label 16 high gives 10 - 16 - 2 = -8, so the label goes to the
  // left, centred on the control's height.
  if (above >= 0)
    label->setGeometry(c.rect.left, above, size.width(), size.height());
  else
    label->setGeometry(c.rect.left - size.width() - 2 * kLabelGap,
                       c.rect.top + (c.rect.height - size.height()) / 2, size.width(),
                       size.height());
  label->setVisible(c.visible);
  label->setEnabled(!c.dimmed);
}

QWidget* PanelWindow::controlWidget(int control) const {
  auto it = slots_.find(control);
  return it != slots_.end() && it->second.view ? it->second.view->widget() : nullptr;
}

// The arguments come top first, while QPoint wants x first.
QPoint PanelWindow::panelToGlobal(int top, int left) const {
  return canvas_->mapToGlobal(QPoint(left, top));
}

void PanelWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int barHeight = menuBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), barHeight);
  // The bar and canvas follow the real size before any early return, since a maximised window's
  // size does not come from applyGeometry.
  canvas_->setGeometry(0, barHeight, width(), height() - barHeight);
  if (applying_ || !isVisible()) return;
  const int w = width(), h = height() - barHeight;
  if (w == modelRect_.width && h == modelRect_.height) return;
  // Stored before the call, so a further event with the same size is not reported again.
  modelRect_.width = w;
  modelRect_.height = h;
  runtime_.OperatorResizePanel(panel_, w, h);
}

void PanelWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A position taken while minimised or maximised is not the panel's own and must not overwrite
  // it.
  if (applying_ || !isVisible() || windowState() != Qt::WindowNoState) return;
  const QPoint at = geometry().topLeft();
  if (at.y() == modelRect_.top && at.x() == modelRect_.left) return;
  modelRect_.top = at.y();
  modelRect_.left = at.x();
  runtime_.OperatorMovePanel(panel_, at.y(), at.x());
}

void PanelWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || applying_) return;
  const int state = modelWindowState(windowState());
  // Filters out state changes the run-time already knows, including those that applyGeometry
  // recorded.
  if (state == modelWindowState_) return;
  modelWindowState_ = state;
  runtime_.OperatorSetWindowState(panel_, state);
}

void PanelWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool closes = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
  QWidget* close = controlWidget(closeCtrl_);
  // Keys a focused control did not take: the panel's closing control.
  if (closes && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && close &&
      close->isVisible() && close->isEnabled()) {
    event->accept();
    runtime_.OperatorClick(panel_, closeCtrl_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void PanelWindow::closeEvent(QCloseEvent* event) {
  // The program decides whether the panel goes away.
  event->ignore();
  runtime_.OperatorClosePanel(panel_);
}

}  // namespace qtview
