// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title and control labels the language tables give a panel, set when
// the panel opens. UI thread only.

namespace uir {
class Runtime;
}

namespace orv {

// Sets every table text that targets `panel` (by its resource name or its
// controls' names) in language `langue`; returns how many were set.
int LibellesPanneau(uir::Runtime& ui, int panel, int langue);

}  // namespace orv
