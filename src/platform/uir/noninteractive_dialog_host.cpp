// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/noninteractive_dialog_host.h"

#include "platform/uir/events.h"
#include "platform/uir/status.h"

namespace uir {

// Answers each dialog request at once without asking anyone: text goes to the stream given here,
// which is held by reference and must outlive the object, and choices get a fixed answer.
NonInteractiveDialogHost::NonInteractiveDialogHost(std::ostream& out) : out_(out) {}

void NonInteractiveDialogHost::Message(const std::string& title, const std::string& message) {
  out_ << title << ": " << message;
  // A line break is added only where the text lacks one; the empty test must come first, as back()
  // on an empty string is undefined.
  if (message.empty() || message.back() != '\n') out_ << '\n';
  out_.flush();
}

int NonInteractiveDialogHost::Generic(const GenericPopupRequest& request) {
  Message(request.title, request.message);
  if (request.escapeButton != VAL_GENERIC_POPUP_NO_CTRL) return request.escapeButton;
  if (request.enterButton != VAL_GENERIC_POPUP_NO_CTRL) return request.enterButton;
  return VAL_GENERIC_POPUP_BTN1;
}

FileSelectAnswer NonInteractiveDialogHost::SelectFile(const FileSelectRequest&) {
  return {};
}

DirSelectAnswer NonInteractiveDialogHost::SelectDirectory(const DirSelectRequest&) {
  return {};
}

int NonInteractiveDialogHost::PopupMenu(const PopupMenuRequest&) {
  return 0;
}

int NonInteractiveDialogHost::PrintPanel(const PanelState&, bool) {
  return UIE_FILE;
}

}  // namespace uir
