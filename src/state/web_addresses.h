// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three web addresses the Help menu and the about box open. They are
// settings, read at start from "web-addresses.conf" beside the settings file
// (files/formats/web_address_text.h): a value with a scheme (https://,
// http://, file://) is opened as it is; a bare file name is a page in the
// program directory. The defaults are the local pages installed with the
// program, so nothing depends on a site being reachable.

#include <string>

namespace orv {

struct WebAddresses {
  std::string supportFrench = "support_FR.html";
  std::string supportEnglish = "support_GB.html";
  std::string homePage = "index.html";
};

}  // namespace orv
