// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web_pages.h"

#include "files/formats/web_address_text.h"
#include "platform/uir/runtime.h"

namespace orv {

// Works out a target from the project directory and the address, and opens it unless it is empty.
void OpenWebPage(Context& ctx, const std::string& address) {
  const std::string target = files::WebTarget(ctx.ui.GetProjectDir(), address);
  if (!target.empty()) ctx.ui.OpenDocument(target);
}

}  // namespace orv
