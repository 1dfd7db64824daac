// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For a tool without a desktop: a Qt application for the length of one call
// (on the offscreen platform unless one is chosen), or nothing when the
// program already runs one.

#include <QApplication>
#include <memory>

namespace qtview {

class ScopedApplication {
 public:
  ScopedApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[8] = "orv7300";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace qtview
