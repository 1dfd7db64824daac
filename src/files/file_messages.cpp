// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_messages.h"

#include <string>

#include "platform/uir/runtime.h"
#include "texts/error_texts.h"
#include "texts/file_error_message.h"

namespace orv::files {

// Turns a file error into a popup: the error picks the message, the current language its wording.
// Any error other than None and CannotOpen is reported as a write failure.
void ReportFileError(Context& ctx, FileError error, std::string_view path) {
  if (error == FileError::None) return;
  const int langue = ctx.in.app.langue;
  const auto row =
      error == FileError::CannotOpen ? ui::ErreurOuvertureFichier : ui::ErreurEcritureFichier;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      ui::fileErrorMessage(row, langue, path));
}

}  // namespace orv::files
