// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Setup menu's groups of exclusive choices: after a choice the check
// mark sits on exactly the chosen item of its group.

#include <span>

#include "uir_constants.h"

namespace uir {
class Runtime;
}

namespace orv::setup {

inline constexpr int kDetectorGroup[] = {MAINMENU_SETUP_PEAK, MAINMENU_SETUP_QPEAK};
inline constexpr int kSweepModeGroup[] = {MAINMENU_SETUP_CONTINUOUS, MAINMENU_SETUP_SINGLE};
inline constexpr int kUnitGroup[] = {MAINMENU_SETUP_DBM, MAINMENU_SETUP_DBUV};
inline constexpr int kScaleGroup[] = {MAINMENU_SETUP_SCALE10, MAINMENU_SETUP_SCALE5};
// In averaging exponent order: none, 2, 4 ... 64 sweeps.
inline constexpr int kAveragingGroup[] = {
    MAINMENU_SETUP_AVGNONE, MAINMENU_SETUP_AVG2,  MAINMENU_SETUP_AVG4, MAINMENU_SETUP_AVG8,
    MAINMENU_SETUP_AVG16,   MAINMENU_SETUP_AVG32, MAINMENU_SETUP_AVG64};

// Unchecks every item of the group, then checks `chosen`.
void CheckOnly(uir::Runtime& ui, int menuBar, std::span<const int> group, int chosen);

}  // namespace orv::setup
