// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/emc_report_pdf.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "platform/qt/scoped_application.h"

namespace qtview {
namespace {

using orv::emc::ReportDescription;

// Turns a report description into an A4 PDF by drawing down the page from the title to the closing
// notes. The drawing steps share one Pages object, whose y position marks where the next block
// starts: a step reserves the height it needs, which may start a new page, draws at y and then
// advances. DrawTable reserves row by row, so a long table can run on to another page without
// splitting a row. The output goes to a QSaveFile, so the target is replaced only when the commit
// succeeds.
const QColor kTrace(20, 70, 170);
const QColor kLimit(200, 0, 0);
const QColor kMargin(230, 140, 0);
const QColor kQuasiPeak(0, 140, 60);
const QColor kFail(200, 0, 0);
const QColor kPass(0, 130, 50);

// Page layout in points (the writer is set to 72 dots per inch).
constexpr double kLeft = 50.0;
constexpr double kTop = 50.0;
constexpr double kBottomMargin = 50.0;

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

class Pages {
 public:
  Pages(QPdfWriter& writer, QPainter& painter) : writer_(writer), p_(painter) {
    width_ = writer.width() - 2 * kLeft;
    height_ = writer.height();
    y_ = kTop;
  }
  QPainter& painter() { return p_; }
  double width() const { return width_; }
  double y() const { return y_; }
  void advance(double dy) { y_ += dy; }
  // A new page when `needed` points would run past the bottom.
  void reserve(double needed) {
    // y changes here only on a page break, so callers still advance past what they drew. A4 at 72
    // dpi is 842 points high, which puts the limit at 792: at y = 600, a request for 340 starts a
    // new page and one for 192 still fits.
    if (y_ + needed <= height_ - kBottomMargin) return;
    writer_.newPage();
    y_ = kTop;
  }
  void text(const QString& s, double size, bool bold = false, QColor colour = Qt::black) {
    QFont f("DejaVu Sans");
    f.setPointSizeF(size);
    f.setBold(bold);
    p_.setFont(f);
    p_.setPen(colour);
    // Measured against the writer, not the screen, so the wrapped height is in the same 72 dpi
    // units as the page.
    const QFontMetricsF m(f, &writer_);
    const QRectF box(kLeft, y_, width_, 1000);
    const QRectF used = m.boundingRect(box, Qt::TextWordWrap, s);
    // This can reset y_, so the drawing rectangle is built afterwards instead of reusing box.
    reserve(used.height());
    p_.drawText(QRectF(kLeft, y_, width_, used.height() + 2), Qt::TextWordWrap, s);
    y_ += used.height() + 0.3 * size;
  }

 private:
  QPdfWriter& writer_;
  QPainter& p_;
  double width_;
  double height_;
  double y_;
};

// Maps frequency and level to page points. The logarithmic form needs f0 above zero, and both
// directions need a non-zero span; DrawGraph sees to both. On 30 to 1000 MHz, 100 MHz lies at
// log(100/30) / log(1000/30), about 34 % of the width.
struct Axes {
  QRectF area;
  double f0, f1, l0, l1;
  bool logF;
  double X(double f) const {
    const double share = logF ? std::log10(f / f0) / std::log10(f1 / f0) : (f - f0) / (f1 - f0);
    return area.left() + share * area.width();
  }
  double Y(double level) const {
    return area.bottom() - (level - l0) / (l1 - l0) * area.height();
  }
};

void DrawSeries(QPainter& p, const Axes& a, const std::vector<double>& f,
                const std::vector<double>& v, const QPen& pen) {
  p.setPen(pen);
  QPainterPath path;
  bool open = false;
  for (std::size_t i = 0; i < f.size() && i < v.size(); ++i) {
    // A NaN lifts the pen: the next valid sample starts a new subpath instead of bridging the gap.
    if (std::isnan(v[i])) {
      open = false;
      continue;
    }
    const QPointF pt(a.X(f[i]), a.Y(std::clamp(v[i], a.l0, a.l1)));
    if (open) {
      path.lineTo(pt);
    } else {
      path.moveTo(pt);
      open = true;
    }
  }
  p.drawPath(path);
}

void DrawGraph(Pages& pages, const ReportDescription& d) {
  constexpr double kHeight = 280.0;
  // Graph, tick labels and legend stay on one page: the advances below add up to 280 + 26 + 22 =
  // 328 points, within the 340 reserved.
  pages.reserve(kHeight + 60);
  QPainter& p = pages.painter();
  double lo = 1e300, hi = -1e300;
  for (const auto* series : {&d.level, &d.limit, &d.marginLine}) {
    for (double v : *series) {
      if (std::isnan(v)) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // With no valid sample lo is still above hi; a default range keeps the axis drawable.
  if (lo > hi) lo = 0, hi = 100;
  // Rounds outward to tens and adds a spare ten at both ends, so values from 23 to 58 give 10 to
  // 70, and a flat line still gets a non-zero span.
  lo = std::floor(lo / 10.0) * 10.0 - 10.0;
  hi = std::ceil(hi / 10.0) * 10.0 + 10.0;
  const double f0 = d.freqMHz.empty() ? 30.0 : d.freqMHz.front();
  // Keeps f1 above f0 even for a single frequency, since X() divides by the span.
  const double f1 = d.freqMHz.empty() ? 1000.0 : std::max(d.freqMHz.back(), f0 + 0.01);
  const Axes a{QRectF(kLeft + 40, pages.y(), pages.width() - 50, kHeight), f0, f1, lo, hi,
               f0 > 0.0 && f1 / f0 >= 3.0};
  QFont small("DejaVu Sans");
  small.setPointSizeF(7);
  p.setFont(small);
  p.setPen(QPen(QColor(200, 200, 200), 0.5));
  for (double l = lo; l <= hi + 1e-9; l += 10.0) {
    p.drawLine(QPointF(a.area.left(), a.Y(l)), QPointF(a.area.right(), a.Y(l)));
  }
  std::vector<double> ticks;
  if (a.logF) {
    // Tries 1, 2 and 5 times each power of ten and keeps those in range: 30 to 1000 gives 50, 100,
    // 200, 500 and 1000.
    for (double decade = std::pow(10.0, std::floor(std::log10(f0))); decade <= f1; decade *= 10) {
      for (double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= f0 && m * decade <= f1) ticks.push_back(m * decade);
      }
    }
  } else {
    // Half the span, rounded down to a power of ten, gives between two and twenty steps: 88 to 108
    // has step 10 and ticks at 90 and 100.
    const double step = std::pow(10.0, std::floor(std::log10((f1 - f0) / 2.0)));
    for (double f = std::ceil(f0 / step) * step; f <= f1 + 1e-9; f += step) ticks.push_back(f);
  }
  for (double f : ticks) p.drawLine(QPointF(a.X(f), a.area.top()), QPointF(a.X(f), a.area.bottom()));
  p.setPen(Qt::black);
  p.drawRect(a.area);
  for (double l = lo; l <= hi + 1e-9; l += 10.0) {
    p.drawText(QRectF(kLeft, a.Y(l) - 5, 36, 10), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(l, 'f', 0));
  }
  for (double f : ticks) {
    p.drawText(QRectF(a.X(f) - 20, a.area.bottom() + 2, 40, 10), Qt::AlignCenter,
               QString::number(f, 'g', 6));
  }
  p.drawText(QRectF(a.area.left(), a.area.bottom() + 12, a.area.width(), 10), Qt::AlignCenter,
             "MHz");
  p.save();
  p.translate(kLeft - 2, a.area.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-60, -10, 120, 10), Qt::AlignCenter, Q(d.unit));
  p.restore();
  // The clip holds traces and marks inside the frame; it must be off again before the legend below
  // the graph is drawn.
  p.setClipRect(a.area);
  DrawSeries(p, a, d.freqMHz, d.level, QPen(kTrace, 0.6));
  QPen dashed(kMargin, 0.9, Qt::DashLine);
  DrawSeries(p, a, d.freqMHz, d.marginLine, dashed);
  DrawSeries(p, a, d.freqMHz, d.limit, QPen(kLimit, 1.3));
  p.setPen(QPen(kQuasiPeak, 1.4));
  for (const auto& [f, level] : d.quasiPeakMarks) {
    // Quasi-peak levels took no part in choosing lo and hi, so a mark outside the range is pinned
    // to the edge.
    const QPointF c(a.X(f), a.Y(std::clamp(level, lo, hi)));
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
  }
  p.setClipping(false);
  pages.advance(kHeight + 26);
  // Legend: a sample of each line and its name.
  const QColor colours[] = {kTrace, kLimit, kMargin, kQuasiPeak};
  double x = kLeft + 40;
  QFont legend("DejaVu Sans");
  legend.setPointSizeF(8);
  p.setFont(legend);
  // Names are matched to colours by position: level, limit, margin line, quasi-peak. The margin
  // sample is dashed like its curve.
  for (std::size_t i = 0; i < d.legend.size() && i < 4; ++i) {
    p.setPen(QPen(colours[i], 1.5, i == 2 ? Qt::DashLine : Qt::SolidLine));
    p.drawLine(QPointF(x, pages.y() + 5), QPointF(x + 18, pages.y() + 5));
    p.setPen(Qt::black);
    const QString name = Q(d.legend[i]);
    const double w = QFontMetricsF(legend, p.device()).horizontalAdvance(name) + 4;
    p.drawText(QRectF(x + 22, pages.y(), w, 11), Qt::AlignLeft | Qt::AlignVCenter, name);
    x += w + 34;
  }
  pages.advance(22);
}

void DrawTable(Pages& pages, const ReportDescription& d) {
  QPainter& p = pages.painter();
  QFont f("DejaVu Sans");
  f.setPointSizeF(8);
  const double rowH = 14.0;
  const double colW = pages.width() / static_cast<double>(std::max<std::size_t>(1, d.tableHeader.size()));
  // The header wraps onto two lines; the figures stand right-aligned under it.
  const auto row = [&](const std::vector<std::string>& cells, bool header,
                       std::optional<bool> pass) {
    const double h = header ? 2 * rowH : rowH;
    pages.reserve(h);
    f.setBold(header);
    p.setFont(f);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const bool verdictCell = pass && c == 5;
      p.setPen(verdictCell ? (*pass ? kPass : kFail) : QColor(Qt::black));
      p.drawText(QRectF(kLeft + c * colW, pages.y(), colW - 6, h),
                 Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, Q(cells[c]));
    }
    p.setPen(QPen(QColor(180, 180, 180), 0.4));
    p.drawLine(QPointF(kLeft, pages.y() + h), QPointF(kLeft + pages.width(), pages.y() + h));
    pages.advance(h);
  };
  row(d.tableHeader, true, std::nullopt);
  // rowPasses is indexed alongside tableRows, so the caller must supply one entry per row.
  for (std::size_t i = 0; i < d.tableRows.size(); ++i) row(d.tableRows[i], false, d.rowPasses[i]);
  if (d.tableRows.empty()) pages.text(Q(d.emptyTable), 9);
  pages.advance(8);
}

}  // namespace

bool WriteEmcReportPdf(const ReportDescription& d, const std::string& path, std::string& error) {
  // Declared first so that it outlives the fonts and painter below, which need a Qt application
  // object.
  ScopedApplication application;
  QSaveFile file(Q(path));
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  {
    // The writer and painter live in their own block, so both are done with the file before
    // commit().
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(Q(d.title));
    writer.setCreator("orv7300");
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "the PDF writer could not start";
      file.cancelWriting();
      return false;
    }
    Pages pages(writer, painter);
    pages.text(Q(d.title), 16, true);
    pages.advance(4);
    for (const auto& [label, value] : d.facts) pages.text(Q(label) + ": " + Q(value), 9);
    pages.advance(6);
    DrawGraph(pages, d);
    DrawTable(pages, d);
    pages.text(Q(d.overallLabel) + ": " + Q(d.overallValue), 13, true,
               d.overallPasses ? kPass : kFail);
    for (const std::string& note : d.notes) pages.text(Q(note), 8);
    painter.end();
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace qtview
