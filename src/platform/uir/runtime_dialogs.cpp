// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime: blocking popups, answered by the dialog host.

#include "platform/uir/runtime.h"

namespace uir {
namespace {

// Popups are passed on to a dialog host, and its answer is returned to the caller. Each popup call
// copies the host pointer under the mutex and releases the lock before asking, so other threads
// can use the runtime while the operator decides. Buttons are numbered from 1, and a button with
// an empty label does not exist.
bool NamesButton(const GenericPopupRequest& r, int button, bool allowNone) {
  if (button == VAL_GENERIC_POPUP_NO_CTRL) return allowNone;
  return button >= 1 && button <= 3 && !r.buttons[static_cast<std::size_t>(button - 1)].empty();
}

}  // namespace

int Runtime::MessagePopup(const std::string& title, const std::string& message) {
  std::unique_lock lock(mutex_);
  auto host = dialogs_;
  lock.unlock();
  host->Message(title, message);
  return 0;
}

int Runtime::GenericMessagePopup(const GenericPopupRequest& request) {
  // The first button must have a label and the active button must exist, while the Enter and
  // Escape keys may be left without one. With labels "Yes", "No" and "", an active button of 2
  // passes and 3 is refused before any popup appears.
  if (request.buttons[0].empty() || !NamesButton(request, request.activeButton, false) ||
      !NamesButton(request, request.enterButton, true) ||
      !NamesButton(request, request.escapeButton, true)) {
    return UIE_BAD_INDEX;
  }
  std::unique_lock lock(mutex_);
  auto host = dialogs_;
  lock.unlock();
  return host->Generic(request);
}

int Runtime::GenericMessagePopup(const std::string& title, const std::string& message,
                                 const std::string& button1, const std::string& button2,
                                 const std::string& button3, int activeButton, int enterButton,
                                 int escapeButton) {
  GenericPopupRequest r;
  r.title = title;
  r.message = message;
  r.buttons = {button1, button2, button3};
  r.activeButton = activeButton;
  r.enterButton = enterButton;
  r.escapeButton = escapeButton;
  return GenericMessagePopup(r);
}

int Runtime::FileSelectPopup(const FileSelectRequest& request, std::string& path) {
  std::unique_lock lock(mutex_);
  auto host = dialogs_;
  lock.unlock();
  const FileSelectAnswer answer = host->SelectFile(request);
  // The caller's path is kept when nothing was selected, so it can go on holding an earlier
  // choice.
  if (answer.result != VAL_NO_FILE_SELECTED) path = answer.path;
  return answer.result;
}

int Runtime::DirSelectPopup(const DirSelectRequest& request, std::string& path) {
  std::unique_lock lock(mutex_);
  auto host = dialogs_;
  lock.unlock();
  const DirSelectAnswer answer = host->SelectDirectory(request);
  if (answer.result == VAL_DIRECTORY_SELECTED) path = answer.path;
  return answer.result;
}

// Unlike the popups this only changes the model, so the lock is held until Changed() takes it
// over.
void Runtime::SetWaitCursor(bool on) {
  std::unique_lock lock(mutex_);
  model_.waitCursor = on;
  Changed(lock);
}

}  // namespace uir
