// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a document or a web address to the desktop's default application.

#include <string>

namespace uir {

// Starts `xdg-open target` without a shell and without waiting for it; the
// target is one argument, never parsed. False when it could not be started.
bool OpenWithDesktop(const std::string& target);

}  // namespace uir
