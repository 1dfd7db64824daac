#pragma once
// Opening the web-address settings (support pages, home page) through the
// desktop.

#include <filesystem>
#include <string>
#include <string_view>

#include "state/context.h"

namespace orv {

// What the desktop is asked to open for an address setting: a web or file
// address as it is (https, http, file), an absolute path as it is, a bare
// name as that file in the program directory. Any other scheme, an empty
// value or one that would read as an option of the opener gives "".
std::string WebTarget(const std::filesystem::path& programDir, std::string_view address);

// Opens the address in the desktop's browser; an unusable one opens nothing.
void OpenWebPage(Context& ctx, const std::string& address);

}  // namespace orv
