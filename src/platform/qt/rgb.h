// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace qtview {

// The run-time keeps colours as 0xRRGGBB integers.
inline QColor toQColor(int rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
inline int fromQColor(const QColor& c) {
  return (c.red() << 16) | (c.green() << 8) | c.blue();
}

}  // namespace qtview
