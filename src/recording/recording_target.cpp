// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_target.h"

namespace orv::recording {
namespace {

// Tells database URIs from file paths and makes a form of the target for display. MaskedTarget
// copies the scheme, masks what follows the first colon of the user part, copies the host and
// passes the rest through MaskQuery. Targets without one of the two schemes come back unchanged.
constexpr std::string_view kMask = "***";

// Masks every "password=value" parameter of the query part.
std::string MaskQuery(std::string query) {
  std::size_t at = 0;
  while ((at = query.find("password=", at)) != std::string::npos) {
    const bool parameterStart = at == 0 || query[at - 1] == '?' || query[at - 1] == '&';
    // 9 is the length of "password=".
    const std::size_t value = at + 9;
    if (!parameterStart) {
      at = value;
      continue;
    }
    const std::size_t end = query.find('&', value);
    query.replace(value, (end == std::string::npos ? query.size() : end) - value, kMask);
    // Goes on behind the mask, so a repeated parameter is masked as well.
    at = value + kMask.size();
  }
  return query;
}

}  // namespace

bool IsDatabaseUri(std::string_view target) {
  return target.starts_with("postgresql://") || target.starts_with("postgres://");
}

std::string MaskedTarget(std::string_view target) {
  if (!IsDatabaseUri(target)) return std::string(target);
  const std::size_t authority = target.find("://") + 3;
  std::string out(target.substr(0, authority));
  std::string_view rest = target.substr(authority);
  // Without a path or query this is npos, and substr then takes the whole remainder as the
  // authority.
  const std::size_t hostEnd = rest.find_first_of("/?");
  const std::string_view hostPart = rest.substr(0, hostEnd);
  // The user part ends at the last '@' of the authority.
  const std::size_t atSign = hostPart.rfind('@');
  if (atSign != std::string_view::npos) {
    const std::string_view user = hostPart.substr(0, atSign);
    const std::size_t colon = user.find(':');
    // A user without a colon has no password and is copied as it is.
    out += colon == std::string_view::npos ? std::string(user)
                                           : std::string(user.substr(0, colon + 1)) + "***";
    out += hostPart.substr(atSign);
  } else {
    out += hostPart;
  }
  if (hostEnd != std::string_view::npos) out += MaskQuery(std::string(rest.substr(hostEnd)));
  return out;
}

}  // namespace orv::recording
