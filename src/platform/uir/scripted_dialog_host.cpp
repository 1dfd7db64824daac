// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/scripted_dialog_host.h"

#include "platform/uir/events.h"
#include "platform/uir/status.h"

namespace uir {

// The result may be VAL_GENERIC_POPUP_NO_CTRL, which Generic takes as a key without effect.
int ButtonForKey(const GenericPopupRequest& request, ScriptedDialogHost::Key key) {
  return key == ScriptedDialogHost::Key::Enter ? request.enterButton : request.escapeButton;
}

// Keys and clicks share one queue, so they are consumed in the order the test gave them, whichever
// overload was used.
void ScriptedDialogHost::AnswerGeneric(Key key) {
  std::lock_guard lock(mutex_);
  generic_.emplace_back(key);
}

void ScriptedDialogHost::AnswerGeneric(Click click) {
  std::lock_guard lock(mutex_);
  generic_.emplace_back(click);
}

void ScriptedDialogHost::AnswerFile(FileSelectAnswer answer) {
  std::lock_guard lock(mutex_);
  files_.push_back(std::move(answer));
}

void ScriptedDialogHost::AnswerDirectory(DirSelectAnswer answer) {
  std::lock_guard lock(mutex_);
  dirs_.push_back(std::move(answer));
}

void ScriptedDialogHost::AnswerPopupMenu(int item) {
  std::lock_guard lock(mutex_);
  popupMenus_.push_back(item);
}

void ScriptedDialogHost::Message(const std::string& title, const std::string& message) {
  std::lock_guard lock(mutex_);
  // A message needs no answer, so it is recorded and the queues stay untouched.
  requests_.push_back({"message", title, message, {}, {}, {}});
}

int ScriptedDialogHost::Generic(const GenericPopupRequest& request) {
  std::lock_guard lock(mutex_);
  // The request is recorded before an answer is sought, so it shows up even when nothing was
  // scripted.
  requests_.push_back({"generic", request.title, request.message, request, {}, {}});
  // A key that no button answers leaves the popup open: the next scripted
  // answer is taken, as an operator would press something else.
  while (!generic_.empty()) {
    const auto answer = generic_.front();
    generic_.pop_front();
    // A click is returned as given, without checking that the popup has such a button.
    if (const auto* click = std::get_if<Click>(&answer)) return click->button;
    const int button = ButtonForKey(request, std::get<Key>(answer));
    // With no Escape button and Enter mapped to button 1, the answers Escape, Enter use up both
    // entries and return 1.
    if (button != VAL_GENERIC_POPUP_NO_CTRL) return button;
  }
  if (request.escapeButton != VAL_GENERIC_POPUP_NO_CTRL) return request.escapeButton;
  if (request.enterButton != VAL_GENERIC_POPUP_NO_CTRL) return request.enterButton;
  return VAL_GENERIC_POPUP_BTN1;
}

FileSelectAnswer ScriptedDialogHost::SelectFile(const FileSelectRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back({"file", request.title, {}, {}, request, {}});
  // Without a scripted answer the caller gets a default-constructed one.
  if (files_.empty()) return {};
  auto answer = std::move(files_.front());
  files_.pop_front();
  return answer;
}

DirSelectAnswer ScriptedDialogHost::SelectDirectory(const DirSelectRequest& request) {
  std::lock_guard lock(mutex_);
  // Record has no field for a directory request, so only its title is kept.
  requests_.push_back({"directory", request.title, {}, {}, {}, {}});
  if (dirs_.empty()) return {};
  auto answer = std::move(dirs_.front());
  dirs_.pop_front();
  return answer;
}

int ScriptedDialogHost::PopupMenu(const PopupMenuRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back({"popup-menu", {}, {}, {}, {}, request});
  // Runtime::RunPopupMenu takes 0 as nothing chosen and queues no event.
  if (popupMenus_.empty()) return 0;
  const int item = popupMenus_.front();
  popupMenus_.pop_front();
  return item;
}

int ScriptedDialogHost::PrintPanel(const PanelState& panel, bool) {
  std::lock_guard lock(mutex_);
  // Only the panel's title is recorded; the flag for showing a dialog is ignored and printing
  // reports success.
  requests_.push_back({"print", panel.title, {}, {}, {}, {}});
  return 0;
}

std::vector<ScriptedDialogHost::Record> ScriptedDialogHost::Requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so a test can inspect it while other threads add requests.
  return requests_;
}

}  // namespace uir
