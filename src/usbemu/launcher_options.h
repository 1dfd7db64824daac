// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of orv7300-usbemu:
//   orv7300-usbemu [--chip 2232d|2232h] [--product TEXT] [--unplug-after-ms N]
//                  [--replug-after-ms N] [--hold-answers-after-ms N] -- PROGRAM [ARGS]

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "usbemu/ft2232_chip.h"

namespace usbemu {

struct LauncherOptions {
  ChipKind chip = ChipKind::Ft2232D;
  std::string product;  // empty: the chip's default
  std::optional<int> unplugAfterMs;
  std::optional<int> replugAfterMs;  // counted from the unplug
  std::optional<int> holdAnswersAfterMs;
  std::vector<std::string> program;  // the program and its arguments
};

struct LauncherUsage {
  std::string message;
};

std::variant<LauncherOptions, LauncherUsage> parseLauncherOptions(
    const std::vector<std::string>& args);

inline constexpr const char* kLauncherUsage =
    "usage: orv7300-usbemu [--chip 2232d|2232h] [--product TEXT] [--unplug-after-ms N] "
    "[--replug-after-ms N] "
    "[--hold-answers-after-ms N] -- PROGRAM [ARGS]";

}  // namespace usbemu
