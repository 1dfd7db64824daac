// SPDX-License-Identifier: GPL-3.0-or-later
// Renders one user manual from Markdown to PDF with Qt's own text layout and
// PDF writer, so the build needs no document tool beyond Qt.
//
//   orv_manual_pdf <manual.md> <output.pdf> <title>
//
// Images are resolved relative to the Markdown file and scaled down to the
// page width; the title goes into the PDF's document information.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Screenshots are scaled to the column: a 700-pixel wide window fills 92 % of
// it, smaller ones in proportion, wider ones no more.
void FitImages(QTextDocument& doc, const QUrl& base, qreal columnWidth) {
  // Collected first: changing a format while walking the fragments would
  // split and merge them under the iterator.
  std::vector<std::pair<int, QTextImageFormat>> images;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextImageFormat image = fragment.charFormat().toImageFormat();
      if (image.isValid()) images.emplace_back(fragment.position(), image);
    }
  }
  for (auto& [position, image] : images) {
    const QImage picture(base.resolved(QUrl(image.name())).toLocalFile());
    if (picture.isNull()) continue;
    const qreal width = columnWidth * 0.92 * std::min(1.0, picture.width() / 700.0);
    image.setWidth(width);
    image.setHeight(width * picture.height() / picture.width());
    QTextCursor cursor(&doc);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(image);
  }
}

bool MissingImage(const QTextDocument& doc, const QUrl& base) {
  bool missing = false;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
      if (!image.isValid()) continue;
      const QString file = base.resolved(QUrl(image.name())).toLocalFile();
      if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "orv_manual_pdf: image not found: %s\n", qPrintable(file));
        missing = true;
      }
    }
  }
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: orv_manual_pdf <manual.md> <output.pdf> <title>\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "orv_manual_pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  const QUrl base = QUrl::fromLocalFile(QFileInfo(source).absolutePath() + "/");

  QTextDocument doc;
  doc.setBaseUrl(base);
  QFont body("DejaVu Sans");
  body.setPointSizeF(10.5);
  doc.setDefaultFont(body);
  doc.setDefaultStyleSheet("code { font-family: 'DejaVu Sans Mono'; }");
  doc.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
  if (MissingImage(doc, base)) return 1;

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setTitle(QString::fromUtf8(argv[3]));
  writer.setCreator("ORV7300 manual build");
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter));
  // Laid out on the writer itself, so fonts and images take their printed
  // size; the bottom of each page is kept for its number.
  doc.documentLayout()->setPaintDevice(&writer);
  const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
  const int footer = writer.resolution() / 3;
  const QSizeF page(area.width(), area.height() - footer);
  // Image sizes are in CSS pixels (96 per inch) whatever the device.
  FitImages(doc, base, (page.width() - 2 * doc.documentMargin()) * 96.0 / writer.resolution());
  doc.setPageSize(page);  // after the image sizes: a full layout, not a lazy partial one

  QPainter painter(&writer);
  QFont numberFont = body;
  numberFont.setPointSizeF(9);
  for (int index = 0; index < doc.pageCount(); ++index) {
    if (index > 0) writer.newPage();
    painter.save();
    painter.translate(0, -index * page.height());
    doc.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
    painter.restore();
    painter.setFont(numberFont);
    painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter,
                     QString::number(index + 1));
  }
  return 0;
}
