// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the buttons and labels of the colour, file, print and
// message dialogs) in the operator's language, from Qt's translation files.
// Dialogs opened after a change use the new language. UI thread only.

#include <QString>
#include <QTranslator>

namespace qtview {

class QtTranslations {
 public:
  QtTranslations() = default;
  ~QtTranslations();
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;

  // `langue`: 0 French, 1 English, 2 German, 3 Spanish, 4 Italian; any other
  // number is English. English is Qt's own language and needs no file. False
  // when the language's file cannot be loaded: the dialogs then stay English.
  bool setLanguage(int langue);

  // Where Qt's translation files are, and the name of one language's file.
  static QString directory();
  static QString fileFor(int langue);  // empty for English

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace qtview
