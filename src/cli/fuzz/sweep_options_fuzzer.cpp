// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's command line: any arguments give options or a usage
// error. The input is split at NUL bytes into arguments.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/sweep_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\0', from), text.size());
    args.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  orv::cli::ParseOptions(args);
  return 0;
}
