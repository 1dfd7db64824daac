// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/formats/web_address_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "files/formats/text_lines.h"

namespace orv::files {
namespace {

// Reads "key = value" lines over a set of default addresses and decides which addresses may be
// opened. ParseWebAddresses trims each line, finds the field its key names and puts the value
// through WebTarget, so a value is refused on reading by the same rule that applies on opening. A
// refused or damaged line leaves the field as it was and adds a numbered reason to the ignored
// list.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The scheme of "scheme:rest" in lower case, or "" when the text has none.
std::string SchemeOf(std::string_view address) {
  // Anything before the first colon that has the form of a scheme counts as one, so
  // "C:\orv\index.html" has the scheme "c" and is later refused, not taken as a path.
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  std::string scheme(address.substr(0, colon));
  const bool valid =
      std::isalpha(static_cast<unsigned char>(scheme.front())) != 0 &&
      std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
      });
  if (!valid) return "";
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return scheme;
}

// Returns a pointer into `web`, valid only as long as that object, or nullptr for an unknown key.
// Keys are case-sensitive.
std::string* Setting(WebAddresses& web, std::string_view key) {
  if (key == "support_french") return &web.supportFrench;
  if (key == "support_english") return &web.supportEnglish;
  if (key == "home_page") return &web.homePage;
  return nullptr;
}

}  // namespace

WebAddressesRead ParseWebAddresses(std::string_view bytes, WebAddresses defaults) {
  WebAddressesRead read{defaults, {}};
  int number = 0;
  for (const std::string_view raw : SplitLines(bytes)) {
    // Counted before comments and blank lines are skipped, so the reported number matches the line
    // in the file.
    ++number;
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const auto ignore = [&](std::string_view why) {
      read.ignored.push_back("line " + std::to_string(number) + ": " + std::string(why));
    };
    // Only the first '=' divides the line; later ones, as in "?q=1", stay in the value.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      ignore("no \"key = value\"");
      continue;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    // Assignments go straight into the result while `defaults` stays unchanged, so an empty value
    // can undo an earlier line. WebTarget gets an empty directory below because only its refusal
    // matters; the address is stored as written, not joined to a directory.
    std::string* setting = Setting(read.values, key);
    if (setting == nullptr) {
      ignore("unknown key \"" + std::string(key) + "\"");
    } else if (value.empty()) {
      *setting = *Setting(defaults, key);
    } else if (WebTarget({}, value).empty()) {
      ignore("address refused for " + std::string(key) +
             " (https, http, file or a path, not starting with '-')");
    } else {
      *setting = std::string(value);
    }
  }
  return read;
}

std::string WebTarget(const std::filesystem::path& programDir, std::string_view address) {
  address = Trimmed(address);
  if (address.empty() || address.front() == '-') return "";
  const std::string scheme = SchemeOf(address);
  if (!scheme.empty()) {
    constexpr std::array<std::string_view, 3> opened{"https", "http", "file"};
    const bool known = std::find(opened.begin(), opened.end(), scheme) != opened.end();
    return known ? std::string(address) : "";
  }
  const std::filesystem::path path{std::string(address)};
  return (path.is_absolute() ? path : programDir / path).string();
}

}  // namespace orv::files
