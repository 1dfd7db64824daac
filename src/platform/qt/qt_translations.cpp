// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <array>

namespace qtview {
namespace {

// By `langue`; Qt names its files after the language code.
constexpr std::array<const char*, 5> kQtLanguage{"fr", "en", "de", "es", "it"};
// Singled out because Qt's built-in texts are English already, so this entry of the table is never
// turned into a file name.
constexpr int kEnglish = 1;

}  // namespace

QtTranslations::~QtTranslations() {
  // The application holds a pointer to translator_, so it is withdrawn before the member is
  // destroyed.
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QString QtTranslations::directory() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString QtTranslations::fileFor(int langue) {
  // 99 and 1 both give an empty name, while 2 gives "qtbase_de".
  if (langue < 0 || langue >= static_cast<int>(kQtLanguage.size()) || langue == kEnglish) return {};
  return QStringLiteral("qtbase_%1").arg(QLatin1String(kQtLanguage[static_cast<size_t>(langue)]));
}

bool QtTranslations::setLanguage(int langue) {
  // The old language goes first, so a failed load or a switch to English cannot leave it showing.
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  const QString file = fileFor(langue);
  if (file.isEmpty()) return true;
  if (!translator_.load(file, directory())) return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace qtview
