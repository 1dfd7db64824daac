// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accelerator_text.h"

namespace qtview {

QString withAccelerator(const std::string& label) {
  const QString in = QString::fromStdString(label);
  QString out;
  out.reserve(in.size() + 2);
  // An item has one accelerator: a later "__" (a file name in the recent
  // list) is text.
  bool marked = false;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == u'&') {
      out += QStringLiteral("&&");
    } else if (!marked && in[i] == u'_' && i + 1 < in.size() && in[i + 1] == u'_') {
      out += u'&';
      marked = true;
      ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

QString withoutAccelerator(const std::string& label) {
  QString text = QString::fromStdString(label);
  const qsizetype at = text.indexOf(QStringLiteral("__"));
  if (at >= 0) text.remove(at, 2);
  return text;
}

}  // namespace qtview
