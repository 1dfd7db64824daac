// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel resource file: JSON holding panels and menu bars by resource
// number (format in docs/uir-format.md). Parsing checks everything a load
// could trip over, so a damaged file is refused whole with one message that
// names the file and the fault.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/uir/model.h"

namespace uir {

class CallbackRegistry;

// Panel and menu bar templates; handles are 0 until loaded. A panel's
// menuBar holds the resource number of its menu bar.
struct ResourceFile {
  std::map<int, PanelState> panels;
  std::map<int, MenuBarState> menuBars;
};

struct ResourceError {
  std::string message;  // "<file>: <fault>"
};

using ResourceResult = std::variant<ResourceFile, ResourceError>;

// `registry` (may be null) is asked for every callback name: a name it does
// not declare, or declares for another kind of callback, is a fault.
ResourceResult ParseResourceText(std::string_view text, std::string_view fileName,
                                 const CallbackRegistry* registry);
ResourceResult ReadResourceFile(const std::filesystem::path& path,
                                const CallbackRegistry* registry);

}  // namespace uir
