// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog host of the headless tool: no one is there to answer. Messages go
// to a stream (stderr), generic popups take the Escape button (else the
// Enter button), file and directory selection and popup menus cancel, and
// printing is refused.

#include <ostream>

#include "platform/uir/dialog_host.h"

namespace uir {

class NonInteractiveDialogHost : public DialogHost {
 public:
  explicit NonInteractiveDialogHost(std::ostream& out);

  void Message(const std::string& title, const std::string& message) override;
  int Generic(const GenericPopupRequest& request) override;
  FileSelectAnswer SelectFile(const FileSelectRequest& request) override;
  DirSelectAnswer SelectDirectory(const DirSelectRequest& request) override;
  int PopupMenu(const PopupMenuRequest& request) override;
  int PrintPanel(const PanelState& panel, bool showDialog) override;

 private:
  std::ostream& out_;
};

}  // namespace uir
