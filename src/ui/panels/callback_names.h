// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callback names the panel resource file may bind, with the kind of
// callback each is. The run-time refuses a resource file that names others.

namespace uir {
class CallbackRegistry;
}

namespace orv {

void DeclareCallbackNames(uir::CallbackRegistry& callbacks);

}  // namespace orv
