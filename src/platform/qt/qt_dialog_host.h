// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/uir/dialog_host.h"

namespace qtview {

class QtView;

// The run-time's blocking popups as Qt dialogs over the view's windows.
class QtDialogHost : public uir::DialogHost {
 public:
  explicit QtDialogHost(QtView& view) : view_(view) {}

  // Print into this PDF file instead of asking for a printer (headless runs).
  void setPrintFile(std::string pdfPath) { printFile_ = std::move(pdfPath); }

  void Message(const std::string& title, const std::string& message) override;
  int Generic(const uir::GenericPopupRequest& request) override;
  uir::FileSelectAnswer SelectFile(const uir::FileSelectRequest& request) override;
  uir::DirSelectAnswer SelectDirectory(const uir::DirSelectRequest& request) override;
  int PopupMenu(const uir::PopupMenuRequest& request) override;
  int PrintPanel(const uir::PanelState& panel, bool showDialog) override;

 private:
  QtView& view_;
  std::string printFile_;
};

}  // namespace qtview
