// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration reader (.cfg, dem.conf): any bytes give values in range,
// and what it writes back reads back the same once the centre frequency has
// its six decimals.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/formats/configuration_text.h"
#include "files/formats/text_lines.h"
#include "files/fuzz/configuration_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Configuration read = ParseConfiguration(SplitLines(bytes), Configuration{});
  CheckInRange(read);
  const std::string once = FormatConfiguration(read);
  const Configuration back = ParseConfiguration(SplitLines(once), Configuration{});
  ORV_FUZZ_CHECK(FormatConfiguration(back) == once);
  return 0;
}
