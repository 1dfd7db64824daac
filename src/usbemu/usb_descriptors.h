// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the emulated FT2232 tells the USB host about itself: the sysfs record
// umockdev builds the device from (with its binary descriptors) and the
// string descriptors answered over the control endpoint.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "usbemu/ft2232_chip.h"

namespace usbemu {

inline constexpr const char* kDeviceNode = "/dev/bus/usb/001/002";

// The record for umockdev_testbed_add_from_string.
std::string deviceRecord(ChipKind kind);

// String descriptor `index` (0: the language list, 2: `product`); nullopt
// when there is none.
std::optional<std::vector<std::uint8_t>> stringDescriptor(const std::string& product,
                                                          std::uint8_t index);

}  // namespace usbemu
