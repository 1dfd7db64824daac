#pragma once

#include <QDoubleSpinBox>
#include <functional>

namespace qtview {

// Numeric entry that commits like the instrument's fields: once per Enter,
// arrow key, spin click or wheel step, and on leaving the field only when the
// value changed. Values set by the program are never committed.
class NumericField : public QDoubleSpinBox {
 public:
  explicit NumericField(QWidget* parent = nullptr);

  std::function<void(double)> onCommit;
  void showValue(double value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void stepBy(int steps) override;

 private:
  void commit();
  double committed_ = 0.0;
};

}  // namespace qtview
