// SPDX-License-Identifier: GPL-3.0-or-later
// The span file reader: any bytes give a configuration in range and at most
// the asked number of finite levels.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/formats/span_text.h"
#include "files/fuzz/configuration_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::files;
  constexpr std::size_t kMaxLevels = 5010;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SpanFile file = ParseSpanFile(bytes, Configuration{}, kMaxLevels);
  CheckInRange(file.configuration);
  ORV_FUZZ_CHECK(file.levels.size() <= kMaxLevels);
  for (double level : file.levels) ORV_FUZZ_CHECK(std::isfinite(level));
  return 0;
}
