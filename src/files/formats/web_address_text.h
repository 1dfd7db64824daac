// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "web-addresses.conf", the optional file beside the settings file that
// overrides the addresses Help > Support and the about box's web link open.
// The settings file itself keeps its fixed fourteen lines. One "key = value"
// a line; blank lines and lines starting with '#' or ';' are comments:
//
//   support_french  = https://example.org/fr/support
//   support_english = https://example.org/en/support
//   home_page       = /usr/share/doc/orv7300/index.html
//
// A key that is absent or empty keeps the built-in default. So does a value
// the desktop must not be handed (see WebTarget): the menu item never goes
// dead because of a typing error in this file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/web_addresses.h"

namespace orv::files {

inline constexpr const char* kWebAddressFileName = "web-addresses.conf";

struct WebAddressesRead {
  WebAddresses values;
  // One line per ignored line of the file: "line N: why".
  std::vector<std::string> ignored;
};

// Reads the file's bytes over `defaults`; an empty text gives the defaults.
WebAddressesRead ParseWebAddresses(std::string_view bytes, WebAddresses defaults = {});

// What the desktop is asked to open for an address: a web or file address as
// it is (https, http, file), an absolute path as it is, a bare name as that
// file in the program directory. Any other scheme, an empty value or one that
// would read as an option of the opener gives "".
std::string WebTarget(const std::filesystem::path& programDir, std::string_view address);

}  // namespace orv::files
