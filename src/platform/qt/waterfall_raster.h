// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "screen/waterfall_history.h"

class QPainter;

namespace qtview {

// A perceptual colour map (viridis-like): dark blue for low levels through
// green to yellow for high ones; t in 0..1.
QRgb levelColour(double t);

// The waterfall as an image one pixel per column and one line per row.
// update() colours only the rows added since the last call; the whole image
// is coloured again only when the plan, the colour range, the width or the
// history length changes. The image is a ring: no row is ever moved.
class WaterfallRaster {
 public:
  WaterfallRaster();

  // Brings the image up to `history` for `columns` pixel columns; returns
  // the number of rows coloured.
  int update(const screen::WaterfallHistory& history, int columns);

  // Draws the rows held, newest at the top, one history slot per
  // `area.height() / capacity` pixels.
  void paint(QPainter& p, const QRect& area) const;

  const screen::WaterfallHistory::Status& status() const { return status_; }
  int rows() const { return rows_; }
  int columns() const { return image_.width(); }

 private:
  void rebuild(const screen::WaterfallHistory& history, int columns);
  void addRows(const screen::WaterfallHistory& history, std::uint64_t count);
  void colourRow(int line, const std::vector<float>& levels);
  void mapColumns(int columns, unsigned points);

  std::array<QRgb, 256> lut_{};
  QImage image_;
  int top_ = 0;  // image line of the newest row
  int rows_ = 0;
  screen::WaterfallHistory::Status status_;
  bool valid_ = false;
  std::vector<std::uint32_t> columnFirst_;  // first point of each column
  std::vector<std::uint32_t> columnEnd_;    // one past its last point
  std::vector<float> scratch_;
  float low_ = 0.0f;    // dBm at the bottom of the colour map
  float scale_ = 1.0f;  // LUT steps per dB
};

}  // namespace qtview
