// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <climits>
#include <cmath>

#include "platform/qt/accelerator_text.h"
#include "platform/qt/control_view.h"
#include "platform/qt/drag_handle.h"
#include "platform/qt/graph_widget.h"
#include "platform/qt/numeric_field.h"
#include "platform/qt/rgb.h"
#include "platform/uir/runtime.h"

namespace qtview {

namespace {

// Builds the Qt widget for a control and keeps it in step with the run-time's model.
// makeControlView picks the view; from then on apply() copies a ControlState into the widget, and
// the widget's signals or callbacks send the operator's input to the run-time through a
// ControlTarget. Applying a state must not pass for operator input, so views block signals, listen
// to signals that only the operator raises, or compare with the value last shown. The small
// helpers turn a model value into the number, whole number or text a view needs, with a neutral
// result for an unsuitable type.
double numberOf(const uir::Value& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const int* i = std::get_if<int>(&v)) return *i;
  return 0.0;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int intOf(const uir::Value& v) {
  return int(std::lround(numberOf(v)));
}

QString textOf(const uir::Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
  return {};
}

// Widgets draw their text with different palette roles: labels use WindowText, entry fields Text
// and buttons ButtonText. Setting all three lets one helper serve every view. The palette is
// copied and written back, so its other colours stay.
void setTextColour(QWidget* w, int rgb) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, toQColor(rgb));
  palette.setColor(QPalette::Text, toQColor(rgb));
  palette.setColor(QPalette::ButtonText, toQColor(rgb));
  w->setPalette(palette);
}

// Views that own one widget of a known type.
// The widget goes with its view; QPointer covers a canvas torn down first.
template <class W>
class OwnedView : public ControlView {
 public:
  OwnedView(ControlTarget target, QWidget* canvas) : target_(target), w_(new W(canvas)) {}
  // The canvas is the widget's parent and deletes it when it goes first; the pointer is then null
  // and this delete does nothing.
  ~OwnedView() override { delete w_.data(); }
  // Null once the canvas has deleted the widget.
  QWidget* widget() override { return w_; }

 protected:
  ControlTarget target_;
  QPointer<W> w_;
};

class NumericView : public OwnedView<NumericField> {
 public:
  NumericView(ControlTarget target, QWidget* canvas, bool isInt) : OwnedView(target, canvas) {
    // The target is captured by value, but it holds the run-time by reference, so the run-time
    // must outlive the widget. An integer control sends an int, which keeps the value's type in
    // line with the control's.
    w_->onCommit = [t = target_, isInt](double v) {
      if (isInt)
        t.runtime.OperatorSetValue(t.panel, t.control, int(std::lround(v)));
      else
        t.runtime.OperatorSetValue(t.panel, t.control, v);
    };
  }
  void apply(const uir::ControlState& s) override {
    const bool isInt = s.type == uir::DataType::Int;
    // Only what changed: each of these setters rewrites the field's text,
    // which would throw away what the operator is typing.
    // An entry field shows every decimal of the value in force: fewer would
    // round it, and a later focus change would commit the rounded value.
    // Readouts keep their precision.
    const int decimals = isInt         ? 0
                         : s.indicator ? std::max(s.precision, 0)
                                       : decimalsToShow(numberOf(s.value), s.precision);
    // While the operator is typing, the change of decimals is put off; a later apply() finds the
    // difference again and makes it. Signals are blocked because changing the decimals can round
    // the value and report it as changed.
    if (w_->decimals() != decimals && !w_->editing()) {
      const QSignalBlocker block(w_);
      w_->setDecimals(decimals);
    }
    // A missing or negative increment falls back to 1, so the arrows still move the value.
    const double step = s.increment > 0 ? s.increment : 1.0;
    if (w_->singleStep() != step) w_->setSingleStep(step);
    // Without limits an integer control still gets the range of int, so a committed number fits
    // the conversion in onCommit.
    if (s.hasLimits)
      w_->setLimits(s.minValue, s.maxValue);
    else
      w_->setLimits(isInt ? double(INT_MIN) : -1e15, isInt ? double(INT_MAX) : 1e15);
    // An indicator is a readout: it loses its arrows and cannot take the focus. All three settings
    // change together, so they are compared through the read-only flag alone.
    if (w_->isReadOnly() != s.indicator) {
      w_->setReadOnly(s.indicator);
      w_->setButtonSymbols(s.indicator ? QAbstractSpinBox::NoButtons
                                       : QAbstractSpinBox::UpDownArrows);
      w_->setFocusPolicy(s.indicator ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (s.textColor != textColour_) {
      setTextColour(w_, s.textColor);
      textColour_ = s.textColor;
    }
    // Comes last, so the value is shown under the decimals and limits of the same state. Had the
    // upper limit just risen from 10 to 100, a value of 50 would not fit the old range.
    w_->showValue(numberOf(s.value));
  }

 private:
  // Differs from every 0xRRGGBB colour, so the first apply() sets the palette.
  int textColour_ = -1;
};

class RingView : public OwnedView<QComboBox> {
 public:
  // activated is raised only when the operator picks an entry, not when the index is set from
  // code, so apply() cannot echo back through it.
  RingView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    QObject::connect(w_, &QComboBox::activated, w_, [t = target_](int index) {
      t.runtime.OperatorSetIndex(t.panel, t.control, index);
    });
  }
  void apply(const uir::ControlState& s) override {
    const QSignalBlocker block(w_);
    QStringList labels;
    for (const uir::RingEntry& e : s.entries) labels << QString::fromStdString(e.label);
    // The list is rebuilt only when a label changed, so ordinary value updates leave the entries
    // alone. Rebuilding loses the selection, which is why the index is set afterwards in either
    // case.
    if (labels != labels_) {
      w_->clear();
      w_->addItems(labels);
      labels_ = labels;
    }
    w_->setCurrentIndex(s.currentIndex);
    setTextColour(w_, s.textColor);
  }

 private:
  QStringList labels_;
};

class ButtonView : public OwnedView<QPushButton> {
 public:
  ButtonView(ControlTarget target, QWidget* canvas, bool toggle) : OwnedView(target, canvas) {
    w_->setCheckable(toggle);
    QObject::connect(w_, &QPushButton::clicked, w_, [this] {
      // The model decides the state; the click only reports.
      if (w_->isCheckable()) w_->setChecked(checked_);
      // Qt has already flipped a checkable button when clicked arrives. With checked_ false, a
      // click turns it on, the line above turns it off again, and it goes on for good only when
      // apply() brings a nonzero value. Setting the check state from code raises no clicked
      // signal, so this does not recurse.
      target_.runtime.OperatorClick(target_.panel, target_.control);
    });
  }
  bool labelIsOwnText() const override { return true; }
  void apply(const uir::ControlState& s) override {
    // "__File" becomes "&File", which Qt shows with an underlined F.
    w_->setText(withAccelerator(s.label));
    checked_ = intOf(s.value) != 0;
    if (w_->isCheckable()) w_->setChecked(checked_);
    setTextColour(w_, s.textColor);
  }

 private:
  bool checked_ = false;
};

class ColourView : public OwnedView<QPushButton> {
 public:
  ColourView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    QObject::connect(w_, &QPushButton::clicked, w_, [this] {
      // The dialog runs its own event loop, so apply() may change rgb_ while it is open; the
      // comparison below uses the value in force when it closes.
      const QColor chosen = QColorDialog::getColor(toQColor(rgb_), w_->window(), QString(),
                                                   QColorDialog::DontUseNativeDialog);
      // Cancelling returns an invalid colour. Neither that nor picking the current colour again
      // reaches the run-time.
      if (chosen.isValid() && fromQColor(chosen) != rgb_)
        target_.runtime.OperatorSetValue(target_.panel, target_.control, fromQColor(chosen));
    });
  }
  void apply(const uir::ControlState& s) override {
    rgb_ = intOf(s.value);
    w_->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(rgb_).name()));
  }

 private:
  int rgb_ = 0;
};

class StringView : public OwnedView<QLineEdit> {
 public:
  StringView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    // editingFinished comes on Return and again when the focus leaves, so the same text can arrive
    // twice; comparing with shown_ sends it once.
    QObject::connect(w_, &QLineEdit::editingFinished, w_, [this] {
      if (w_->text() == shown_) return;
      // Recorded before the call, so a state that comes back with the same text leaves the field
      // untouched.
      shown_ = w_->text();
      target_.runtime.OperatorSetValue(target_.panel, target_.control, shown_.toStdString());
    });
  }
  void apply(const uir::ControlState& s) override {
    // 32767 is QLineEdit's own default length, used when the control sets none.
    w_->setMaxLength(s.maxLength > 0 ? s.maxLength : 32767);
    w_->setReadOnly(s.indicator);
    setTextColour(w_, s.textColor);
    const QString text = textOf(s.value);
    // Compared with the last text shown or sent, not with the field's contents: an update that
    // repeats the old value leaves half-typed text in place.
    if (text != shown_) {
      w_->setText(text);
      shown_ = text;
    }
  }

 private:
  QString shown_;
};

class TextView : public OwnedView<QLabel> {
 public:
  using OwnedView::OwnedView;
  void apply(const uir::ControlState& s) override {
    w_->setText(textOf(s.value));
    setTextColour(w_, s.textColor);
  }
};

class DecorationView : public OwnedView<QWidget> {
 public:
  using OwnedView::OwnedView;
  void apply(const uir::ControlState& s) override {
    // A plain child widget does not fill its background by itself, so without this the colour set
    // below would not appear.
    w_->setAutoFillBackground(true);
    QPalette palette = w_->palette();
    palette.setColor(QPalette::Window, toQColor(s.color));
    w_->setPalette(palette);
  }
};

// The panel file's pictures are the about box's clickable images ("OK",
// "Web site"); without the images they must still look like something to
// click.
class PictureView : public OwnedView<QPushButton> {
 public:
  PictureView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    w_->setCursor(Qt::PointingHandCursor);
    QObject::connect(w_, &QPushButton::clicked, w_,
                     [t = target_] { t.runtime.OperatorClick(t.panel, t.control); });
  }
  bool labelIsOwnText() const override { return true; }
  void apply(const uir::ControlState& s) override {
    // The accelerator mark is removed, not translated: "__OK" is shown as "OK".
    w_->setText(withoutAccelerator(s.label));
    setTextColour(w_, s.textColor);
  }
};

class Lamp : public QWidget {
 public:
  using QWidget::QWidget;
  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    // The circle fits the shorter side with a pixel to spare all round for its outline. In a 20 by
    // 14 widget d is 12, and the circle starts at (4, 1).
    const int d = std::min(width(), height()) - 2;
    p.drawEllipse(QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d));
  }
};

class LedView : public OwnedView<Lamp> {
 public:
  using OwnedView::OwnedView;
  void apply(const uir::ControlState& s) override {
    w_->colour = toQColor(intOf(s.value) != 0 ? s.onColor : s.offColor);
    // colour is a plain field, so writing it repaints nothing until update() asks for it.
    w_->update();
  }
};

class SlideView : public OwnedView<QProgressBar> {
 public:
  using OwnedView::OwnedView;
  void apply(const uir::ControlState& s) override {
    // The range goes in before the value because QProgressBar ignores a value outside its range.
    // Without limits it runs from 0 to 100.
    w_->setRange(s.hasLimits ? int(s.minValue) : 0, s.hasLimits ? int(s.maxValue) : 100);
    w_->setValue(intOf(s.value));
  }
};

class DragHandleView : public OwnedView<DragHandle> {
 public:
  DragHandleView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    w_->onDropped = [t = target_](int top) {
      t.runtime.OperatorDropControl(t.panel, t.control, top);
    };
  }
  // Stays true from the press until the release, so a model update does not pull the handle from
  // under the pointer. The null test covers a widget already deleted with its canvas.
  bool operatorHoldsGeometry() const override { return w_ && w_->dragging(); }
  void apply(const uir::ControlState& s) override {
    w_->setColour(toQColor(s.color));
    // Zero lets the handle travel down to the bottom of its parent.
    w_->setLowestTop(s.dragLimit);
  }
};

class GraphView : public OwnedView<GraphWidget> {
 public:
  GraphView(ControlTarget target, QWidget* canvas) : OwnedView(target, canvas) {
    // Every step of a drag is reported, with the last one marked Released so that the run-time can
    // tell it from the moves before it.
    w_->onCursorMoved = [t = target_](int cursor, double x, double y, bool released) {
      t.runtime.OperatorMoveCursor(
          t.panel, t.control, cursor, x, y,
          released ? uir::CursorMotion::Released : uir::CursorMotion::Dragging);
    };
    w_->onRightClick = [this](QPoint at) {
      // The run-time speaks panel coordinates.
      const QPoint onPanel = w_->mapToParent(at);
      // Vertical goes before horizontal in this call. For a graph placed at (40, 100), a click at
      // (10, 5) inside it is (50, 105) on the panel and is passed as 105, 50.
      target_.runtime.OperatorRightClick(target_.panel, target_.control, onPanel.y(), onPanel.x());
    };
  }
  bool labelIsOwnText() const override { return true; }
  void apply(const uir::ControlState& s) override { w_->setGraph(s.graph); }
};

}  // namespace

// The switch has no default, so a compiler can warn when a new kind has no case. The return after
// it covers a value outside the enumeration.
std::unique_ptr<ControlView> makeControlView(const uir::ControlState& s, ControlTarget target,
                                             QWidget* canvas) {
  using K = uir::CtrlKind;
  switch (s.kind) {
    case K::Numeric:
      // Whether commits are sent as int or double is fixed here, from the state at creation; later
      // states do not change it.
      return std::make_unique<NumericView>(target, canvas, s.type == uir::DataType::Int);
    case K::ColorNumeric:
      return std::make_unique<ColourView>(target, canvas);
    case K::Ring:
      return std::make_unique<RingView>(target, canvas);
    case K::Toggle:
      return std::make_unique<ButtonView>(target, canvas, true);
    case K::CommandButton:
      return std::make_unique<ButtonView>(target, canvas, false);
    case K::String:
      return std::make_unique<StringView>(target, canvas);
    case K::TextMessage:
      return std::make_unique<TextView>(target, canvas);
    case K::Decoration:
      return std::make_unique<DecorationView>(target, canvas);
    case K::Picture:
      return std::make_unique<PictureView>(target, canvas);
    case K::Led:
      return std::make_unique<LedView>(target, canvas);
    case K::Slide:
      return std::make_unique<SlideView>(target, canvas);
    case K::DragHandle:
      return std::make_unique<DragHandleView>(target, canvas);
    case K::Graph:
      return std::make_unique<GraphView>(target, canvas);
    case K::Timer:
      return nullptr;
  }
  return nullptr;
}

}  // namespace qtview
