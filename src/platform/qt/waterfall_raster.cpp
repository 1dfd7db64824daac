// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/waterfall_raster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qtview {

namespace {

// Polynomial fit of the viridis map (public domain coefficients).
constexpr double kFit[7][3] = {
    {0.2777273272234177, 0.005407344544966578, 0.3340998053353061},
    {0.1050930431085774, 1.404613529898575, 1.384590162594685},
    {-0.3308618287255563, 0.214847559468213, 0.09509516302823659},
    {-4.634230498983486, -5.799100973351585, -19.33244095627987},
    {6.228269936347081, 14.17993336680509, 56.69055260068105},
    {4.776384997670288, -13.74514537774601, -65.35303263337234},
    {-5.435455855934631, 4.645852612178535, 26.3124352495832},
};

// Evaluates the degree-six polynomial by Horner's scheme, from the highest coefficient down. The
// clamp catches values where the fit leaves 0 to 1. At t = 0 only the first row counts: red is
// 0.2777 * 255, rounded to 71.
int channel(double t, int c) {
  double v = kFit[6][c];
  for (int k = 5; k >= 0; --k) v = kFit[k][c] + t * v;
  return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

// Compares what fixes the colours and the image's shape. The row count is left out on purpose, so
// that new rows alone do not cause a rebuild.
bool sameShape(const screen::WaterfallHistory::Status& a,
               const screen::WaterfallHistory::Status& b) {
  return a.generation == b.generation && a.capacity == b.capacity && a.plan == b.plan &&
         a.scale == b.scale;
}

}  // namespace

QRgb levelColour(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return qRgb(channel(t, 0), channel(t, 1), channel(t, 2));
}

WaterfallRaster::WaterfallRaster() {
  // Dividing by 255 makes the last entry exactly levelColour(1.0), the top of the map.
  for (std::size_t i = 0; i < lut_.size(); ++i) lut_[i] = levelColour(i / 255.0);
}

// Gives each column a half-open range of points that is never empty. `points` must not be 0, which
// rebuild checks before calling.
void WaterfallRaster::mapColumns(int columns, unsigned points) {
  columnFirst_.resize(static_cast<std::size_t>(columns));
  columnEnd_.resize(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    // Several points per column keep their highest level, so a narrow
    // carrier never falls between pixels.
    std::uint32_t first = static_cast<std::uint32_t>(std::uint64_t(c) * points / columns);
    // The product is formed in 64 bits so it cannot overflow. For 100 points on 7 columns, column
    // 2 gets 28 up to but not including 42.
    std::uint32_t end = static_cast<std::uint32_t>(std::uint64_t(c + 1) * points / columns);
    first = std::min(first, points - 1);
    // With more columns than points a range can come out empty: 50 points on 100 columns give
    // column 0 the range 0 to 0, which is widened to one point.
    end = std::clamp(end, first + 1, points);
    columnFirst_[static_cast<std::size_t>(c)] = first;
    columnEnd_[static_cast<std::size_t>(c)] = end;
  }
}

void WaterfallRaster::colourRow(int line, const std::vector<float>& levels) {
  auto* pixels = reinterpret_cast<QRgb*>(image_.scanLine(line));
  const std::size_t columns = columnFirst_.size();
  for (std::size_t c = 0; c < columns; ++c) {
    const float* first = levels.data() + columnFirst_[c];
    const float highest = *std::max_element(first, levels.data() + columnEnd_[c]);
    // Position in the colour table: with a bottom of -100 and a range of 100, a level of -50 gives
    // 127.5, cut to entry 127.
    const float step = (highest - low_) * scale_;
    const int index = step <= 0.0f ? 0 : step >= 255.0f ? 255 : static_cast<int>(step);
    pixels[c] = lut_[static_cast<std::size_t>(index)];
  }
}

// Starts over with an empty ring, one line per history slot. It relies on update having stored the
// new status first.
void WaterfallRaster::rebuild(const screen::WaterfallHistory& history, int columns) {
  const int capacity = std::max(status_.capacity, 1);
  image_ = QImage(columns, capacity, QImage::Format_RGB32);
  image_.fill(Qt::black);
  top_ = 0;
  rows_ = 0;
  // While this is false, each update comes back here instead of adding rows.
  valid_ = status_.plan.points > 0 && columns > 0;
  if (!valid_) return;
  mapColumns(columns, status_.plan.points);
  const screen::WaterfallScale& s = status_.scale;
  // Stored levels lack the unit offset, so it is taken off the bottom once instead of being added
  // to every point.
  low_ = static_cast<float>(s.bottom - s.unitOffset);
  const double range = s.top - s.bottom;
  // An empty or reversed range gives 0, which paints everything in the lowest colour.
  scale_ = range > 0.0 ? static_cast<float>(255.0 / range) : 0.0f;
  addRows(history, static_cast<std::uint64_t>(std::min(status_.rows, capacity)));
}

void WaterfallRaster::addRows(const screen::WaterfallHistory& history, std::uint64_t count) {
  const int capacity = image_.height();
  // Oldest first, so the newest ends on top; rows are fetched by number so
  // that rows arriving meanwhile wait for the next update.
  for (std::uint64_t k = count; k > 0; --k) {
    // Numbers start at 0, so the newest row is added - 1, reached at k = 1.
    const std::uint64_t number = status_.added - k;
    // A negative result means the row cannot be had under this generation; it is skipped and takes
    // no line.
    if (history.copyNumberedRow(number, status_.generation, scratch_) < 0.0 ||
        scratch_.size() != status_.plan.points) {
      continue;
    }
    top_ = (top_ - 1 + capacity) % capacity;
    colourRow(top_, scratch_);
    rows_ = std::min(rows_ + 1, capacity);
  }
}

int WaterfallRaster::update(const screen::WaterfallHistory& history, int columns) {
  const screen::WaterfallHistory::Status now = history.status();
  // Must be worked out before status_ is replaced below, as it compares with the state last drawn.
  const bool reshape = !valid_ || !sameShape(now, status_) || columns != image_.width();
  // Unsigned, so it would wrap if the count had gone back; it is used only when the generation and
  // shape are unchanged.
  const std::uint64_t fresh = now.added - status_.added;
  status_ = now;
  if (reshape) {
    rebuild(history, columns);
    return rows_;
  }
  // Rows beyond the number of lines would be overwritten at once, so only the newest are fetched.
  const std::uint64_t newRows = std::min<std::uint64_t>(fresh, image_.height());
  addRows(history, newRows);
  return static_cast<int>(newRows);
}

void WaterfallRaster::paint(QPainter& p, const QRect& area) const {
  if (rows_ == 0 || image_.isNull()) return;
  const int capacity = image_.height();
  // The area stands for the full capacity, so a history not yet full leaves the lower part as the
  // caller painted it.
  const double lineHeight = double(area.height()) / capacity;
  // The ring from the newest line to its end, then from its start.
  const int firstPart = std::min(rows_, capacity - top_);
  const QRectF upper(area.left(), area.top(), area.width(), firstPart * lineHeight);
  p.drawImage(upper, image_, QRectF(0, top_, image_.width(), firstPart));
  const int secondPart = rows_ - firstPart;
  if (secondPart > 0) {
    // Starts at the fractional bottom of the first part, so the two halves meet without a gap.
    const QRectF lower(area.left(), upper.bottom(), area.width(), secondPart * lineHeight);
    p.drawImage(lower, image_, QRectF(0, 0, image_.width(), secondPart));
  }
}

}  // namespace qtview
