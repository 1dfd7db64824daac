// Renders one user manual from Markdown to PDF with Qt's own text layout and
// PDF writer, so the build needs no document tool beyond Qt.
//
//   orv_manual_pdf <manual.md> <output.pdf> <title>
//
// Images are resolved relative to the Markdown file and scaled down to the
// page width; the title goes into the PDF's document information.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>

namespace {

// Every image at most as wide as the text column, its proportions kept.
void FitImages(QTextDocument& doc, const QUrl& base, qreal columnWidth) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      if (!image.isValid()) continue;
      const QImage picture(base.resolved(QUrl(image.name())).toLocalFile());
      if (picture.isNull()) continue;
      const qreal width = std::min<qreal>(picture.width(), columnWidth);
      image.setWidth(width);
      image.setHeight(width * picture.height() / picture.width());
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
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
                                   QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
  // The document is laid out in points (1/72 inch); the images in pixels of
  // 96 dpi screenshots would be larger than the page, so they are fitted to it.
  const QRectF page = writer.pageLayout().paintRect(QPageLayout::Point);
  FitImages(doc, base, page.width() * 0.92);
  doc.print(&writer);
  return 0;
}
