// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/dialog_host.h"

namespace uir {

// Counts non-empty labels wherever they stand: "Yes", "", "No" gives 2.
int GenericPopupRequest::buttonCount() const {
  int n = 0;
  for (const auto& b : buttons) {
    if (!b.empty()) ++n;
  }
  return n;
}

}  // namespace uir
