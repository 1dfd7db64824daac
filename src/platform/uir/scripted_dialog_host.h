// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog host for tests: answers come from a queue the test fills, and every
// request is recorded so the test can check what the program asked.

#include <deque>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/uir/dialog_host.h"

namespace uir {

class ScriptedDialogHost : public DialogHost {
 public:
  // Keys the operator presses, or a button clicked.
  enum class Key { Enter, Escape };
  struct Click {
    int button;
  };

  void AnswerGeneric(Key key);
  void AnswerGeneric(Click click);
  void AnswerFile(FileSelectAnswer answer);
  void AnswerDirectory(DirSelectAnswer answer);
  void AnswerPopupMenu(int item);

  void Message(const std::string& title, const std::string& message) override;
  // With no scripted answer the popup answers as Escape would (or Enter
  // when there is no Escape button); a test that needs a choice scripts it.
  int Generic(const GenericPopupRequest& request) override;
  FileSelectAnswer SelectFile(const FileSelectRequest& request) override;
  DirSelectAnswer SelectDirectory(const DirSelectRequest& request) override;
  int PopupMenu(const PopupMenuRequest& request) override;
  int PrintPanel(const PanelState& panel, bool showDialog) override;

  struct Record {
    std::string kind;  // "message", "generic", "file", "directory", "popup-menu", "print"
    std::string title;
    std::string message;
    GenericPopupRequest generic;
    FileSelectRequest file;
    PopupMenuRequest popupMenu;
  };
  std::vector<Record> Requests() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::variant<Key, Click>> generic_;
  std::deque<FileSelectAnswer> files_;
  std::deque<DirSelectAnswer> dirs_;
  std::deque<int> popupMenus_;
  std::vector<Record> requests_;
};

// Resolves a key press against a generic popup: the button that answers it,
// or 0 when no button does.
int ButtonForKey(const GenericPopupRequest& request, ScriptedDialogHost::Key key);

}  // namespace uir
