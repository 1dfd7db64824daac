// SPDX-License-Identifier: GPL-3.0-or-later
// The panel resource file is read at start-up: any text must be read or
// refused with a message, never end the program.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uir/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  uir::ParseResourceText(text, "fuzz.uir", nullptr);
  return 0;
}
