// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "platform/uir/model.h"

class QMenu;
class QMenuBar;

namespace qtview {

// Fills a Qt menu with the entries of a run-time menu: accelerators, check
// marks, dimming and submenus. Each item action carries its item number as
// data and calls `chosen` with it.
void fillMenu(QMenu* menu, const std::vector<uir::MenuNode>& entries,
              const std::function<void(int item)>& chosen);

void fillMenuBar(QMenuBar* bar, const uir::MenuBarState& state,
                 const std::function<void(int item)>& chosen);

bool sameMenus(const std::vector<uir::MenuNode>& a, const std::vector<uir::MenuNode>& b);

}  // namespace qtview
