// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator reads when a file cannot be read or saved: the error
// table's row in the current language, then the file's name.

#include <string>
#include <string_view>

#include "texts/error_texts.h"
#include "texts/latin1.h"

namespace ui {

inline std::string fileErrorMessage(LigneErreur row, int langue, std::string_view path) {
  std::string message(messageErreur(row, langue));
  message += "\n";
  message += utf8FromFileText(path);
  return message;
}

}  // namespace ui
