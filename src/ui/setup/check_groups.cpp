// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/check_groups.h"

#include "platform/uir/runtime.h"

namespace orv::setup {

// Sets each mark by comparison in one pass, so a chosen item outside the group leaves none
// checked.
void CheckOnly(uir::Runtime& ui, int menuBar, std::span<const int> group, int chosen) {
  for (const int item : group) {
    ui.SetMenuBarAttribute(menuBar, item, uir::MenuAttr::Checked, item == chosen ? 1 : 0);
  }
}

}  // namespace orv::setup
