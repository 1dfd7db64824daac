// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "platform/uir/model.h"

namespace uir {
class Runtime;
}

namespace qtview {

// Where a control's operator input goes.
struct ControlTarget {
  uir::Runtime& runtime;
  int panel;
  int control;
};

// The widget of one control kind. Geometry, visibility, dimming and the
// label are the panel's business; a view shows the value and what is
// particular to its kind, and turns the operator's input into run-time calls.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual QWidget* widget() = 0;
  virtual void apply(const uir::ControlState& state) = 0;
  // Kinds whose label is their own text (buttons) show no separate label.
  virtual bool labelIsOwnText() const { return false; }
  // True while the operator is moving the widget: the model's geometry waits.
  virtual bool operatorHoldsGeometry() const { return false; }
};

// Null for kinds with nothing to show (timers).
std::unique_ptr<ControlView> makeControlView(const uir::ControlState& state, ControlTarget target,
                                             QWidget* canvas);

}  // namespace qtview
