// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the run-time's blocking popups are answered: real dialogs in the
// desktop, scripted answers in tests, a fixed policy in the headless tool.
// Hosts are called on the UI thread.

#include <array>
#include <string>

#include "platform/uir/model.h"

namespace uir {

struct GenericPopupRequest {
  std::string title;
  std::string message;
  std::array<std::string, 3> buttons;  // empty label = no such button
  int activeButton = 1;                // 1..3, the button holding the focus
  int enterButton = 1;                 // 1..3, or VAL_GENERIC_POPUP_NO_CTRL
  int escapeButton = 0;                // 1..3, or VAL_GENERIC_POPUP_NO_CTRL
  int buttonCount() const;
};

enum class FileSelectMode { Load, Save, Select };

struct FileSelectRequest {
  std::string defaultDirectory;  // empty = current directory
  std::string defaultFileSpec;   // e.g. "*.spn"
  std::string fileTypeList;      // e.g. "*.spn"
  std::string title;
  FileSelectMode mode = FileSelectMode::Load;
  bool allowCancel = true;
  bool allowMakeDirectory = false;
};

struct FileSelectAnswer {
  int result = 0;  // VAL_NO_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED, VAL_NEW_FILE_SELECTED
  std::string path;
};

struct DirSelectRequest {
  std::string defaultDirectory;
  std::string title;
  bool allowCancel = true;
  bool allowMakeDirectory = true;
};

struct DirSelectAnswer {
  int result = 0;  // VAL_NO_DIRECTORY_SELECTED or VAL_DIRECTORY_SELECTED
  std::string path;
};

struct PopupMenuRequest {
  MenuNode menu;  // copy of the menu shown, with its check marks and dimming
  int panel = 0;  // panel over which it opens
  int top = 0;    // panel coordinates of the mouse
  int left = 0;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void Message(const std::string& title, const std::string& message) = 0;
  // Returns the button pressed, 1..3.
  virtual int Generic(const GenericPopupRequest& request) = 0;
  virtual FileSelectAnswer SelectFile(const FileSelectRequest& request) = 0;
  virtual DirSelectAnswer SelectDirectory(const DirSelectRequest& request) = 0;
  // Returns the chosen item number, 0 when the menu was dismissed.
  virtual int PopupMenu(const PopupMenuRequest& request) = 0;
  // Prints a panel as the model holds it; returns 0 or a negative code.
  virtual int PrintPanel(const PanelState& panel, bool showDialog) = 0;
};

}  // namespace uir
