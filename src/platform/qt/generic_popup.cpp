// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/generic_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/accelerator_text.h"
#include "platform/uir/events.h"

namespace qtview {

// Shows a message with up to three buttons and answers with a button number. Clicks, Enter and
// Escape end in done(), so exec() returns the number passed there; closing the window arrives at
// reject(), which answers like Escape. popupText() prepares the message by putting U+00A0 before
// certain marks, where the label's word wrap cannot break.
QString popupText(const std::string& message) {
  QString text = QString::fromStdString(message);
  for (qsizetype i = 1; i < text.size(); ++i) {
    const QChar mark = text[i];
    if (text[i - 1] == u' ' && (mark == u'?' || mark == u'!' || mark == u':' || mark == u';'))
      text[i - 1] = QChar(0x00A0);
  }
  return text;
}

GenericPopup::GenericPopup(const uir::GenericPopupRequest& request, QWidget* parent)
    : QDialog(parent), enterButton_(request.enterButton), escapeButton_(request.escapeButton) {
  setWindowTitle(QString::fromStdString(request.title));
  auto* layout = new QVBoxLayout(this);
  auto* message = new QLabel(popupText(request.message), this);
  message->setObjectName(QStringLiteral("message"));
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  for (int i = 0; i < 3; ++i) {
    const std::string& label = request.buttons[size_t(i)];
    // A skipped label leaves a hole in the numbering: with the second label empty, the buttons
    // answer 1 and 3.
    if (label.empty()) continue;
    auto* button = new QPushButton(withAccelerator(label), this);
    // Enter is ours to route, not the focused button's.
    button->setAutoDefault(false);
    button->setObjectName(QStringLiteral("button%1").arg(i + 1));
    const int number = i + 1;
    connect(button, &QPushButton::clicked, this, [this, number] { done(number); });
    buttons->addWidget(button);
    if (number == request.activeButton) button->setFocus(Qt::OtherFocusReason);
  }
  layout->addLayout(buttons);
}

void GenericPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (enterButton_ != uir::VAL_GENERIC_POPUP_NO_CTRL) done(enterButton_);
      // Accepted even when no button is named, so the key does not travel on to QDialog or the
      // parent.
      event->accept();
      return;
    case Qt::Key_Escape:
      if (escapeButton_ != uir::VAL_GENERIC_POPUP_NO_CTRL) done(escapeButton_);
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Without an Escape button this returns with the dialog still open; QDialog::reject() would end
// exec() with 0, which is no button's number.
void GenericPopup::reject() {
  if (escapeButton_ != uir::VAL_GENERIC_POPUP_NO_CTRL) done(escapeButton_);
}

}  // namespace qtview
