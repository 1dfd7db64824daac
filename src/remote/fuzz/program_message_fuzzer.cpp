// SPDX-License-Identifier: GPL-3.0-or-later
// A received line read command by command, as the interpreter reads it,
// each command matched against the instrument's header patterns: any
// bytes end in commands or a syntax error, within the parser's bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "remote/scpi/program_message.h"

namespace {

constexpr const char* kPatterns[] = {
    "*IDN",           "[SENSe:]FREQuency:CENTer", "DISPlay[:WINDow]:TRACe:Y[:SCALe]:RLEVel",
    "TRACe[:DATA]:X", "CALCulate:MARKer:MAXimum", "SYSTem:ERRor[:NEXT]"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::scpi::ProgramMessage message(std::string(reinterpret_cast<const char*>(data), size));
  while (const auto command = message.Next()) {
    if (command->nodes.empty() || command->nodes.size() > orv::scpi::kMaxHeaderNodes ||
        command->params.size() > orv::scpi::kMaxKeptParameters) {
      __builtin_trap();
    }
    for (const char* pattern : kPatterns) orv::scpi::MatchesPattern(pattern, command->nodes);
    if (command->Header().empty()) __builtin_trap();
  }
  if (!message.Done()) __builtin_trap();
  return 0;
}
