// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/drag_handle.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qtview {

// Draws an arrow-shaped handle and lets the left button drag it vertically. A press stores where
// inside the handle it was gripped, moves and the release place it through topFor(), and the
// release reports the final top. A grabOffset_ of -1 means no drag is under way.
DragHandle::DragHandle(QWidget* parent) : QWidget(parent), colour_(Qt::blue) {
  setCursor(Qt::SizeVerCursor);
}

void DragHandle::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void DragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour_.darker(150));
  p.setBrush(colour_);
  // A pointer aimed at the graph on its right.
  const QPointF arrow[3] = {QPointF(0, 0), QPointF(width() - 1, height() / 2.0),
                            QPointF(0, height() - 1)};
  p.drawConvexPolygon(arrow, 3);
}

int DragHandle::topFor(int parentY) const {
  const int parentBottom = parentWidget() ? parentWidget()->height() - height() : y();
  const int lowest = lowestTop_ > 0 ? std::min(lowestTop_, parentBottom) : parentBottom;
  // With a parent 300 high, a handle 20 high and lowestTop_ 250, a pointer at 270 gripped at 8
  // asks for 262 and gets 250. The inner max keeps the upper bound from falling below 0, which
  // std::clamp does not allow, when the handle is taller than its parent.
  return std::clamp(parentY - grabOffset_, 0, std::max(lowest, 0));
}

void DragHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  grabOffset_ = event->position().toPoint().y();
}

void DragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (grabOffset_ < 0) return;
  // The event position is relative to the handle, which itself moves, so it is mapped to the
  // parent first.
  move(x(), topFor(mapToParent(event->position().toPoint()).y()));
}

void DragHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || grabOffset_ < 0) return;
  move(x(), topFor(mapToParent(event->position().toPoint()).y()));
  // Cleared before the callback, so dragging() is already false if onDropped leads to a geometry
  // update.
  grabOffset_ = -1;
  if (onDropped) onDropped(y());
}

}  // namespace qtview
