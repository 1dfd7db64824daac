// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace qtview {

// A marker the operator drags up and down beside the graph; it reports its
// new top once, when let go.
class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent = nullptr);

  void setColour(const QColor& colour);
  // Lowest top the handle may reach, 0 for the bottom of its parent.
  void setLowestTop(int top) { lowestTop_ = top; }
  std::function<void(int top)> onDropped;
  bool dragging() const { return grabOffset_ >= 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int topFor(int globalY) const;

  QColor colour_;
  int lowestTop_ = 0;
  int grabOffset_ = -1;  // pointer offset inside the handle while dragging
};

}  // namespace qtview
