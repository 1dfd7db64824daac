#include "app/web_pages.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/uir/runtime.h"

namespace orv {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The scheme of "scheme:rest" in lower case, or "" when the text has none.
std::string SchemeOf(std::string_view address) {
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

}  // namespace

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

void OpenWebPage(Context& ctx, const std::string& address) {
  const std::string target = WebTarget(ctx.ui.GetProjectDir(), address);
  if (!target.empty()) ctx.ui.OpenDocument(target);
}

}  // namespace orv
