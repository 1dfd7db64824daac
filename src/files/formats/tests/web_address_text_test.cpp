// SPDX-License-Identifier: GPL-3.0-or-later
// "web-addresses.conf": outside input that decides what the desktop is asked
// to open.

#include "files/formats/web_address_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::files {
namespace {

// Only web and file addresses or local pages reach the opener, never another
// scheme's handler or something the opener would read as an option.
TEST(WebTarget, OpensWebAndLocalAddressesOnly) {
  const std::filesystem::path dir = "/usr/share/orv7300";
  const struct {
    const char* address;
    const char* target;
  } cases[] = {
      {"https://orv7300.example/support", "https://orv7300.example/support"},
      {"  HTTP://orv7300.example/  ", "HTTP://orv7300.example/"},
      {"file:///usr/share/doc/orv7300/index.html", "file:///usr/share/doc/orv7300/index.html"},
      {"support_GB.html", "/usr/share/orv7300/support_GB.html"},
      {"/srv/docs/orv7300.html", "/srv/docs/orv7300.html"},
      {"", ""},
      {"   ", ""},
      {"--help", ""},
      {"javascript:alert(1)", ""},
      {"smb://host/share", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WebTarget(dir, c.address), c.target) << c.address;
}

TEST(WebAddressFile, EmptyFileKeepsTheLocalPages) {
  const WebAddressesRead read = ParseWebAddresses("");
  EXPECT_EQ(read.values.supportFrench, "support_FR.html");
  EXPECT_EQ(read.values.supportEnglish, "support_GB.html");
  EXPECT_EQ(read.values.homePage, "index.html");
  EXPECT_TRUE(read.ignored.empty());
}

TEST(WebAddressFile, EachKeyOverridesItsOwnAddressOnly) {
  const WebAddresses defaults;
  const struct {
    const char* text;
    WebAddresses expected;
  } cases[] = {
      {"support_french=https://a.example/fr\n",
       {"https://a.example/fr", defaults.supportEnglish, defaults.homePage}},
      {"support_english = http://a.example/en\r\n",
       {defaults.supportFrench, "http://a.example/en", defaults.homePage}},
      {"\t home_page\t=\t/srv/www/index.html  ",
       {defaults.supportFrench, defaults.supportEnglish, "/srv/www/index.html"}},
      // A '=' inside the value belongs to it; the last of a repeated key wins.
      {"home_page=https://a.example/?q=1\nhome_page=https://b.example/?q=2\n",
       {defaults.supportFrench, defaults.supportEnglish, "https://b.example/?q=2"}},
      {"# comment\n; comment\n\nsupport_french=file:///x/fr.html\nsupport_english=en.html\n"
       "home_page=FILE:///x/home.html\n",
       {"file:///x/fr.html", "en.html", "FILE:///x/home.html"}},
      // An empty value is the way to go back to the default.
      {"support_french=https://a.example/fr\nsupport_french=\n", defaults},
  };
  for (const auto& c : cases) {
    const WebAddressesRead read = ParseWebAddresses(c.text);
    EXPECT_EQ(read.values.supportFrench, c.expected.supportFrench) << c.text;
    EXPECT_EQ(read.values.supportEnglish, c.expected.supportEnglish) << c.text;
    EXPECT_EQ(read.values.homePage, c.expected.homePage) << c.text;
    EXPECT_TRUE(read.ignored.empty()) << c.text;
  }
}

// Damaged lines and refused addresses are named and leave the default, so
// the menu item still opens a page.
TEST(WebAddressFile, DamagedLinesAndRefusedAddressesKeepTheDefaultAndAreNamed) {
  const WebAddresses defaults;
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"home_page https://a.example/", "line 1: no \"key = value\""},
      {"\n\nhomepage=https://a.example/", "line 3: unknown key \"homepage\""},
      {"=https://a.example/", "line 1: unknown key \"\""},
      {"home_page=javascript:alert(1)", "line 1: address refused for home_page"},
      {"home_page=--new-window", "line 1: address refused for home_page"},
      {"home_page=smb://host/share", "line 1: address refused for home_page"},
      {"home_page=C:\\orv\\index.html", "line 1: address refused for home_page"},
  };
  for (const auto& c : cases) {
    const WebAddressesRead read = ParseWebAddresses(c.text);
    EXPECT_EQ(read.values.homePage, defaults.homePage) << c.text;
    ASSERT_EQ(read.ignored.size(), 1u) << c.text;
    EXPECT_EQ(read.ignored[0].rfind(c.why, 0), 0u) << read.ignored[0];
  }
}

// One bad line costs only itself.
TEST(WebAddressFile, LinesAfterADamagedOneStillCount) {
  const WebAddressesRead read =
      ParseWebAddresses("garbage\nsupport_french=ftp://a.example/\nhome_page=https://a.example/\n");
  EXPECT_EQ(read.values.homePage, "https://a.example/");
  EXPECT_EQ(read.values.supportFrench, WebAddresses{}.supportFrench);
  EXPECT_EQ(read.ignored.size(), 2u);
}

}  // namespace
}  // namespace orv::files
