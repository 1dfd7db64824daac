// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/uir/model.h"

class QLabel;
class QMenuBar;

namespace uir {
class Runtime;
}

namespace qtview {

class ControlView;

// One displayed panel as a top-level window: its controls at their model
// geometry below an optional menu bar. What the operator does to the window
// (resize, move, minimise, close) goes back to the run-time as operator input.
class PanelWindow : public QWidget {
 public:
  PanelWindow(uir::Runtime& runtime, int panel, QWidget* owner, Qt::WindowFlags flags);
  ~PanelWindow() override;

  void apply(const uir::PanelState& state, const uir::MenuBarState* menuBar);
  int panel() const { return panel_; }
  // Widget showing control `control`, null when it has none.
  QWidget* controlWidget(int control) const;
  // Panel coordinates (top, left) as a global screen point.
  QPoint panelToGlobal(int top, int left) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Slot;
  void applyMenuBar(const uir::MenuBarState* menuBar);
  void applyGeometry(const uir::PanelState& state);
  void applyControls(const uir::PanelState& state);
  void applyControl(Slot& slot, const uir::ControlState& control);
  int menuBarHeight() const;

  uir::Runtime& runtime_;
  const int panel_;
  QWidget* canvas_;
  QMenuBar* menuBar_ = nullptr;
  int menuBarHandle_ = 0;
  std::vector<uir::MenuNode> shownMenus_;
  std::map<int, Slot> slots_;
  uir::Rect modelRect_;
  int modelWindowState_ = 0;
  int activeCtrl_ = 0;
  int closeCtrl_ = 0;
  bool applying_ = false;
};

}  // namespace qtview
