// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/launcher_options.h"

#include <charconv>

namespace usbemu {
namespace {

// The whole text must be one non-negative decimal number: "250" gives 250, while "250ms" stops at
// the m and is refused, as are an empty text, "-5" and a value too large for int.
std::optional<int> milliseconds(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::variant<LauncherOptions, LauncherUsage> parseLauncherOptions(
    const std::vector<std::string>& args) {
  LauncherOptions o;
  std::size_t i = 0;
  for (; i < args.size() && args[i] != "--"; ++i) {
    const std::string& name = args[i];
    // The separator never counts as a value, so "--product -- prog" is reported here instead of
    // taking "--" as the product.
    if (i + 1 >= args.size() || args[i + 1] == "--") return LauncherUsage{name + " needs a value"};
    const std::string& value = args[++i];
    if (name == "--chip") {
      if (value == "2232d") {
        o.chip = ChipKind::Ft2232D;
      } else if (value == "2232h") {
        o.chip = ChipKind::Ft2232H;
      } else {
        return LauncherUsage{"--chip is 2232d or 2232h, not " + value};
      }
      continue;
    }
    if (name == "--product") {
      o.product = value;
      continue;
    }
    // Points at the field to fill; null means the name matched no option. A repeated option
    // overwrites the earlier value.
    std::optional<int>* target = name == "--unplug-after-ms"         ? &o.unplugAfterMs
                                 : name == "--replug-after-ms"       ? &o.replugAfterMs
                                 : name == "--hold-answers-after-ms" ? &o.holdAnswersAfterMs
                                                                     : nullptr;
    if (!target) return LauncherUsage{"unknown option " + name};
    *target = milliseconds(value);
    if (!*target) return LauncherUsage{name + " takes milliseconds, not " + value};
  }
  // Here i is at "--" or at args.size(), so a missing separator and an empty program both end
  // here.
  if (i + 1 >= args.size()) return LauncherUsage{"no program given after --"};
  o.program.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1), args.end());
  // Checked after the loop so that the two options may come in either order.
  if (o.replugAfterMs && !o.unplugAfterMs)
    return LauncherUsage{"--replug-after-ms needs --unplug-after-ms"};
  return o;
}

}  // namespace usbemu
