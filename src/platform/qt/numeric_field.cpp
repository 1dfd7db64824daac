#include "platform/qt/numeric_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace qtview {

NumericField::NumericField(QWidget* parent) : QDoubleSpinBox(parent) {
  setKeyboardTracking(false);
  setAccelerated(true);
}

void NumericField::showValue(double value) {
  const QSignalBlocker block(this);
  setValue(value);
  committed_ = this->value();
}

void NumericField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    interpretText();
    commit();
    lineEdit()->selectAll();
    event->accept();
    return;
  }
  QDoubleSpinBox::keyPressEvent(event);
}

void NumericField::focusOutEvent(QFocusEvent* event) {
  QDoubleSpinBox::focusOutEvent(event);
  if (value() != committed_) commit();
}

void NumericField::stepBy(int steps) {
  if (isReadOnly()) return;
  QDoubleSpinBox::stepBy(steps);
  commit();
}

void NumericField::commit() {
  committed_ = value();
  if (onCommit) onCommit(committed_);
}

}  // namespace qtview
