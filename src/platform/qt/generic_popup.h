// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "platform/uir/dialog_host.h"

namespace qtview {

// A message as a popup shows it: the blank before "?", "!", ":" or ";" (the
// texts' French-style spacing, "quit ORV7300 ?") does not break, so the mark
// never wraps onto a line of its own.
QString popupText(const std::string& message);

// A message box with up to three buttons in the caller's order, where Enter
// and Escape answer with the buttons the caller names (or do nothing when
// none is named). exec() returns the button number.
class GenericPopup : public QDialog {
 public:
  GenericPopup(const uir::GenericPopupRequest& request, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Closing the window counts as Escape; without an Escape button it must be answered.
  void reject() override;

 private:
  int enterButton_;
  int escapeButton_;
};

}  // namespace qtview
