// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/image_export.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <memory>

#include "platform/qt/image_painter.h"

namespace qtview {

namespace {

// For a tool without a desktop: a Qt application for the length of one call.
class ScopedApplication {
 public:
  ScopedApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[14] = "orv7300-image";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

bool writeSvg(const uir::Runtime& ui, const screen::ImageContent& content, QSaveFile& file,
              std::string& error) {
  const QFont font = QApplication::font();
  const ImageLayout layout = layoutImage(content, QFontMetrics(font));
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(layout.size);
  svg.setViewBox(QRect(QPoint(0, 0), layout.size));
  svg.setTitle("ORV7300");
  QPainter p;
  if (!p.begin(&svg)) {
    error = "cannot draw the SVG picture";
    return false;
  }
  p.setFont(font);
  paintImage(p, layout, graphOf(ui, content), content);
  p.end();
  return true;
}

}  // namespace

bool writeImage(const uir::Runtime& ui, const screen::ImageContent& content,
                const std::string& path, std::string& error) {
  ScopedApplication application;
  const QString name = QString::fromStdString(path);
  const bool svg = QFileInfo(name).suffix().compare("svg", Qt::CaseInsensitive) == 0;
  // QSaveFile writes beside the target and renames into place on commit.
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  bool drawn = false;
  if (svg) {
    drawn = writeSvg(ui, content, file, error);
  } else {
    drawn = renderImage(ui, content).save(&file, "PNG");
    if (!drawn) error = "cannot encode the PNG picture";
  }
  if (!drawn) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace qtview
