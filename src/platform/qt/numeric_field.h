// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDoubleSpinBox>
#include <functional>

namespace qtview {

// Numeric entry that commits like the instrument's fields: once per Enter,
// arrow key, spin click or wheel step, and on leaving the field only when the
// value changed. Values set by the program are never committed.
//
// Typing is not held to the control's limits: the run-time brings a committed
// value into range and the field then shows the value it used. While the
// operator edits, the program's refreshes wait; Escape drops the edit.
// The decimals a field shows: the control's precision, or more when the
// value in force has more (a centre of 433.92 MHz set from a file or over
// remote control reads 433.92 in a one-decimal field), up to six.
int decimalsToShow(double value, int precision);

class NumericField : public QDoubleSpinBox {
 public:
  explicit NumericField(QWidget* parent = nullptr);

  std::function<void(double)> onCommit;
  // The program's value: shown now, or once the operator's edit ends; NaN
  // shows as "---".
  void showValue(double value);
  // The control's limits, for the arrows; typing may go past them.
  void setLimits(double min, double max);
  bool editing() const { return editing_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void stepBy(int steps) override;
  StepEnabled stepEnabled() const override;

 private:
  void commit();
  void endEdit();
  double committed_ = 0.0;
  double modelValue_ = 0.0;
  double min_ = -1e15;
  double max_ = 1e15;
  bool editing_ = false;
};

}  // namespace qtview
