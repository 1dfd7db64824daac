// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/image_export.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <memory>

#include "platform/qt/image_painter.h"
#include "platform/qt/scoped_application.h"

namespace qtview {

namespace {

// SVG and PNG encoders write through streams that drop a short write
// without a word; the picture is therefore made in memory and written here,
// every byte accounted for, before the save is committed.
bool encodeSvg(const uir::Runtime& ui, const screen::ImageContent& content, QByteArray& bytes,
               std::string& error) {
  const QFont font = QApplication::font();
  const ImageLayout layout = layoutImage(content, QFontMetrics(font));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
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

bool encodePng(const uir::Runtime& ui, const screen::ImageContent& content, QByteArray& bytes,
               std::string& error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (renderImage(ui, content).save(&buffer, "PNG")) return true;
  error = "cannot encode the PNG picture";
  return false;
}

// Why the file refused: a full disk in the operator's words.
std::string writeFailure(const std::string& path, const QFileDevice& file) {
  const std::string reason = file.error() == QFileDevice::ResourceError
                                 ? "disk full (" + file.errorString().toStdString() + ")"
                                 : file.errorString().toStdString();
  return "cannot write " + path + ": " + reason;
}

bool writeAll(QSaveFile& file, const QByteArray& bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += n;
  }
  return file.flush();
}

}  // namespace

bool writeImage(const uir::Runtime& ui, const screen::ImageContent& content,
                const std::string& path, std::string& error) {
  ScopedApplication application;
  const QString name = QString::fromStdString(path);
  const bool svg = QFileInfo(name).suffix().compare("svg", Qt::CaseInsensitive) == 0;
  QByteArray bytes;
  if (!(svg ? encodeSvg(ui, content, bytes, error) : encodePng(ui, content, bytes, error))) {
    return false;
  }
  // QSaveFile writes beside the target and renames into place on commit; the
  // old picture stays whole until then.
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    error = writeFailure(path, file);
    return false;
  }
  if (!writeAll(file, bytes)) {
    error = writeFailure(path, file);
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = writeFailure(path, file);
    return false;
  }
  return true;
}

}  // namespace qtview
