// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the wait cursor while the UI thread is busy, so the window does not
// look frozen; the cursor returns whatever way the scope is left.

#include "platform/uir/runtime.h"

namespace orv::setup {

class WaitCursor {
 public:
  explicit WaitCursor(uir::Runtime& ui) : ui_(ui) {
    ui_.SetWaitCursor(true);
    ui_.ProcessDrawEvents();
  }
  ~WaitCursor() { ui_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  uir::Runtime& ui_;
};

}  // namespace orv::setup
