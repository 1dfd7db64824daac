// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accelerator_text.h"

namespace qtview {

QString withAccelerator(const std::string& label) {
  const QString in = QString::fromStdString(label);
  QString out;
  out.reserve(in.size() + 2);
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == u'&') {
      out += QStringLiteral("&&");
    } else if (in[i] == u'_' && i + 1 < in.size() && in[i + 1] == u'_') {
      out += u'&';
      ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

QString withoutAccelerator(const std::string& label) {
  return QString::fromStdString(label).replace(QStringLiteral("__"), QString());
}

}  // namespace qtview
