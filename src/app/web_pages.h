// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the web-address settings (support pages, home page) through the
// desktop.

#include <string>

#include "state/context.h"

namespace orv {

// Opens the address in the desktop's browser (see files::WebTarget); an
// unusable one opens nothing.
void OpenWebPage(Context& ctx, const std::string& address);

}  // namespace orv
