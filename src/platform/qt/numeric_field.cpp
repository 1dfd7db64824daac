// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/numeric_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace qtview {

namespace {

// Wide enough for anything the operator may type into any field.
constexpr double kTypingRange = 1e15;

constexpr int kMostDecimals = 6;

}  // namespace

// Tries one more decimal at a time until rounding reproduces the value within a relative
// tolerance. For 433.92 and precision 1, 433.9 is 0.02 off, 433.92 fits, so the result is 2. A
// value such as 1/3 ends at the cap of 6; NaN and infinity keep the clamped precision.
int decimalsToShow(double value, int precision) {
  int decimals = std::clamp(precision, 0, kMostDecimals);
  if (!std::isfinite(value)) return decimals;
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(value));
  for (; decimals < kMostDecimals; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(std::round(value * scale) / scale - value) <= tolerance) break;
  }
  return decimals;
}

NumericField::NumericField(QWidget* parent) : QDoubleSpinBox(parent) {
  setKeyboardTracking(false);
  setAccelerated(true);
  setRange(-kTypingRange, kTypingRange);
  // A value that is no number (a level not measured) shows as the minimum.
  setSpecialValueText(QStringLiteral("---"));
  // textEdited fires for the operator's typing but not for text set by setValue, so a program
  // refresh does not start an edit.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { editing_ = true; });
}

// Kept apart from setRange, which would restrict typing. min must not exceed max, as stepBy passes
// both to std::clamp.
void NumericField::setLimits(double min, double max) {
  min_ = min;
  max_ = max;
}

void NumericField::showValue(double value) {
  // Stored even during an edit, so that Escape or leaving the field can show the latest value.
  modelValue_ = value;
  if (editing_) return;
  const double shown = std::isfinite(value) ? value : minimum();
  committed_ = shown;
  // The modified flag catches typed text still standing in the field although value() already
  // equals the value to show.
  if (this->value() == shown && !lineEdit()->isModified()) return;
  const QSignalBlocker block(this);
  setValue(shown);
  lineEdit()->setModified(false);
}

void NumericField::endEdit() {
  editing_ = false;
  lineEdit()->setModified(false);
}

void NumericField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // With keyboard tracking off, value() lags behind the typed text until it is interpreted, and
    // commit reads value().
    interpretText();
    commit();
    lineEdit()->selectAll();
    // An accepted Enter does not travel on to the panel window, which would take it as a click on
    // its closing control.
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && editing_) {
    // The edit must end first, since showValue leaves the display alone while editing_ is set.
    endEdit();
    showValue(modelValue_);
    lineEdit()->selectAll();
    event->accept();
    return;
  }
  QDoubleSpinBox::keyPressEvent(event);
}

void NumericField::focusOutEvent(QFocusEvent* event) {
  // The base class interprets pending text here, so value() is current for the comparison below.
  QDoubleSpinBox::focusOutEvent(event);
  if (value() != committed_) {
    commit();
  } else if (editing_) {
    endEdit();
    showValue(modelValue_);
  }
}

void NumericField::stepBy(int steps) {
  if (isReadOnly()) return;
  // Brings a typed value into the limits before stepping: with limits 0 to 100, one step of 1 down
  // from 120 gives 99. A field showing "---" steps from min_.
  const double from = std::clamp(value(), min_, max_);
  const QSignalBlocker block(this);
  setValue(std::clamp(from + steps * singleStep(), min_, max_));
  commit();
}

// Tests the control's limits rather than the wide typing range, so a value above max_ can still
// step down but not up.
QAbstractSpinBox::StepEnabled NumericField::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  StepEnabled enabled = StepNone;
  if (value() < max_) enabled |= StepUpEnabled;
  if (value() > min_) enabled |= StepDownEnabled;
  return enabled;
}

void NumericField::commit() {
  // Ends the edit before the callback, so a showValue made from within onCommit takes effect.
  endEdit();
  committed_ = value();
  // The run-time keeps the value within the limits; the field then shows the
  // value used, even when the model's value did not change.
  if (onCommit) onCommit(committed_);
}

}  // namespace qtview
