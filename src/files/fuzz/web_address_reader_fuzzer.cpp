// SPDX-License-Identifier: GPL-3.0-or-later
// The web-address file reader: whatever the bytes, each of the three
// addresses it gives is one the desktop may be handed, and every line it
// ignores is named.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/formats/text_lines.h"
#include "files/formats/web_address_text.h"
#include "files/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const WebAddressesRead read = ParseWebAddresses(bytes);
  for (const std::string* address :
       {&read.values.supportFrench, &read.values.supportEnglish, &read.values.homePage}) {
    const std::string target = WebTarget("/usr/share/orv7300", *address);
    ORV_FUZZ_CHECK(!target.empty() && target.front() != '-');
  }
  ORV_FUZZ_CHECK(read.ignored.size() <= SplitLines(bytes).size());
  return 0;
}
