// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Relabels the main menu bar for the current `langue`. Open panels keep
// their texts; panels opened later take theirs from the tables when they
// open. UI thread only.

#include "state/context.h"

namespace orv {

void Changement_langue(Context& ctx);

}  // namespace orv
