// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text tables name their targets by resource constant; these find the
// numbers the loaded panel file gives those names, so the numbers stay in
// the panel file alone. 0 means the name is not there.

#include <string_view>

namespace uir {
struct MenuBarState;
struct PanelState;
}  // namespace uir

namespace orv::language {

// A menu or item of the bar, at any depth.
int MenuNumber(const uir::MenuBarState& bar, std::string_view constName);

// A control of the panel.
int ControlNumber(const uir::PanelState& panel, std::string_view constName);

}  // namespace orv::language
