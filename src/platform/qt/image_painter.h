// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include "platform/uir/model.h"
#include "screen/image_content.h"

class QPainter;
class QFontMetrics;

namespace uir {
class Runtime;
}

namespace qtview {

// Where each part of the picture goes, top to bottom.
struct ImageLayout {
  QSize size;
  QRect settings;
  QRect graph;
  QRect readouts;
  QRect peaks;      // empty without a peak table
  QRect waterfall;  // empty without the waterfall
};

ImageLayout layoutImage(const screen::ImageContent& content, const QFontMetrics& fm);

// The text lines of the picture as drawn, top to bottom.
QString readoutText(const screen::ImageContent& content);

void paintImage(QPainter& p, const ImageLayout& layout, const uir::GraphState& graph,
                const screen::ImageContent& content);

// The graph of `content` as the run-time holds it now.
uir::GraphState graphOf(const uir::Runtime& ui, const screen::ImageContent& content);

// Needs a QApplication.
QImage renderImage(const uir::Runtime& ui, const screen::ImageContent& content,
                   ImageLayout* layout = nullptr);

}  // namespace qtview
